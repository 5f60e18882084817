#pragma once
// The scripts' door to touch gestures: a singleton component that owns the
// gesture recogniser, applies the settings the scripts ask for and re-raises
// the recogniser's gestures as events with plain numbers. It also raises
// OnLateUpdate with the unscaled frame time every frame.

#include <memory>
#include <vector>

#include "network/Event.h"
#include "platform/Math.h"
#include "platform/MonoBehaviour.h"
#include "platform/Physics.h"
#include "platform/ui/GestureRecognizer.h"

namespace platform {
class Camera;
class GameObject;
}  // namespace platform

namespace Quor::Input {

class GestureListener : public platform::MonoBehaviour {
  QUOR_OBJECT(Quor::Input::GestureListener, "Quor.Input.GestureListener", platform::MonoBehaviour)
 public:
  GestureListener();
  ~GestureListener() override;

  static inline std::weak_ptr<GestureListener> _instance;
  static inline std::weak_ptr<platform::GestureRecognizer> _recognizer;

  // The listener: the live one, else one found in the loaded scenes, else a
  // new "GestureListener" object kept across scene loads. A newly taken
  // listener gets the recogniser and the start settings.
  static std::shared_ptr<GestureListener> Inst();
  // The live listener or null; never creates one.
  static std::shared_ptr<GestureListener> Live();
  // Start settings: two-finger swipe off, minimum pinch length 0, twist off,
  // tap priority.
  static void Init();
  // Removes the live listener's object at once.
  static void Destroy();
  static std::shared_ptr<platform::GameObject> GetObjectAt(platform::Vector2 point, bool isTwoFinger = false);

  std::shared_ptr<platform::GestureRecognizer> GetRecognizer() const;
  void SetThisEnable(bool isEnable);
  void AllowUIDetection(bool allowUIDetection);
  void SetUIMode(bool value);
  void AddTouchCamera(const std::shared_ptr<platform::Camera>& camera, bool isGUI = false);
  void RemoveTouchCamera(const std::shared_ptr<platform::Camera>& camera);
  void SetAutoSelect(bool isAuto);
  // -1 turns 2D picking off and keeps the stored mask.
  void Set2DPickAbleLayers(int layer);
  void Set3DPickAbleLayers(int layer);
  void SetLongTapTime(float time);
  void SetDoubleTapTime(float time);
  void Set2FingersGestureSwitch(bool isOpen);
  void SetPinchSwitch(bool isOpen);
  void SetTwistSwitch(bool isOpen);
  void Set2FingersSwipeSwitch(bool isOpen);

  bool Raycast(const platform::Ray& ray, float maxDistance, int layerMask, platform::RaycastHit& hit) const;
  bool Raycast(const platform::Ray& ray, platform::RaycastHit& hit) const;

  // Subscribes one handler per forwarded gesture. The constructor runs it;
  // running it again subscribes a second set.
  void InitDelegate();
  // Subscriptions this listener holds on the recogniser's lists.
  size_t SubscriptionCount() const { return subscriptions_.size(); }

  bool enableLog = false;

  Oskrel::Event<float, float> OnPinchEvent, OnPinchInEvent, OnPinchOutEvent;
  Oskrel::Event<> OnPinchEndEvent, OnLongTapEndEvent, OnSwipe2FingersStartEvent, OnSwipe2FingersEvent,
      OnSwipe2FingersEndEvent, OnTouchStart2FingersEvent, OnTouchEnd2FingersEvent, OnCancelEvent,
      OnCancel2FingersEvent;
  Oskrel::Event<float, float> OnDragStartEvent, OnDragEvent, OnSimpleTapEvent, OnDoubleTapEvent,
      OnLongTapStartEvent, OnTouchStartEvent, OnTouchDownEvent, OnTouchUpEvent, OnSwipeStartEvent, OnSwipeEvent,
      OnSwipeEndEvent;
  Oskrel::Event<float, float, float, float> OnDragEndEvent;
  Oskrel::Event<float, float, float> OnLongTapEvent;
  Oskrel::Event<platform::Gesture> OnOverUIElementEvent, OnUIElementTouchUpEvent;
  Oskrel::Event<float> OnLateUpdate;

 protected:
  void Update() override;
  void OnMarkedDestroyed() override;

 private:
  struct Subscription {
    platform::GestureKind kind;
    platform::GestureRecognizer::List::Handler handler;
  };
  void Subscribe(platform::GestureKind kind, void (GestureListener::*fn)(const platform::Gesture&));
  void Unsubscribe();
  // Null (logged) before the first Inst.
  static std::shared_ptr<platform::GestureRecognizer> Recognizer(const char* caller);

  void On_PinchIn(const platform::Gesture& g);
  void On_PinchEnd(const platform::Gesture& g);
  void On_PinchOut(const platform::Gesture& g);
  void On_Pinch(const platform::Gesture& g);
  void On_Drag(const platform::Gesture& g);
  void On_DragStart(const platform::Gesture& g);
  void On_DragEnd(const platform::Gesture& g);
  void On_SimpleTap(const platform::Gesture& g);
  void On_DoubleTap(const platform::Gesture& g);
  void On_LongTapStart(const platform::Gesture& g);
  void On_LongTapEnd(const platform::Gesture& g);
  void On_LongTap(const platform::Gesture& g);
  void On_TouchStart2Fingers(const platform::Gesture& g);
  void On_DragEnd2Fingers(const platform::Gesture& g);
  void On_TouchStart(const platform::Gesture& g);
  void On_TouchUp(const platform::Gesture& g);
  void On_OverUIElement(const platform::Gesture& g);
  void On_UIElementTouchUp(const platform::Gesture& g);
  void On_Swipe(const platform::Gesture& g);
  void On_SwipeStart(const platform::Gesture& g);
  void On_SwipeEnd(const platform::Gesture& g);
  void On_Swipe2Fingers(const platform::Gesture& g);
  void On_SwipeEnd2Fingers(const platform::Gesture& g);
  void On_SwipeStart2Fingers(const platform::Gesture& g);
  void On_Cancel(const platform::Gesture& g);
  void On_Cancel2Fingers(const platform::Gesture& g);
  void On_TouchDown(const platform::Gesture& g);

  std::vector<Subscription> subscriptions_;
};

}  // namespace Quor::Input
