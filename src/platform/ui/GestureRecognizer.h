#pragma once
// The touch-gesture recogniser: a component that reads the raw input state
// each frame, recognises one- and two-finger gestures and reports them
// through process-wide subscription lists, one per gesture. A scripted mode
// skips detection and lets a test emit gesture records directly.

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/Delegate.h"
#include "platform/Math.h"
#include "platform/MonoBehaviour.h"

namespace platform {

class Camera;
class GameObject;

// The first 27 in the order a listener subscribes to them; the rest are
// recognised too but nobody in the host forwards them.
enum class GestureKind {
  PinchIn, PinchEnd, PinchOut, Pinch,
  Drag, DragStart, DragEnd,
  SimpleTap, DoubleTap,
  LongTapStart, LongTapEnd, LongTap,
  TouchStart2Fingers, DragEnd2Fingers,
  TouchStart, TouchUp,
  OverUIElement, UIElementTouchUp,
  Swipe, SwipeStart, SwipeEnd,
  Swipe2Fingers, SwipeEnd2Fingers, SwipeStart2Fingers,
  Cancel, Cancel2Fingers,
  TouchDown,
  // Not forwarded.
  SimpleTap2Fingers, LongTapStart2Fingers, LongTap2Fingers, LongTapEnd2Fingers,
  DragStart2Fingers, Drag2Fingers, Twist, TwistEnd, TouchDown2Fingers, TouchUp2Fingers,
  Count
};
inline constexpr int kForwardedGestureCount = 27;
const char* GestureKindName(GestureKind kind);

enum class GesturePriority { Tap = 0, Slide = 1 };

// One report.
struct Gesture {
  int fingerIndex = 0;
  int touchCount = 0;
  Vector2 startPosition{0};
  Vector2 position{0};
  Vector2 deltaPosition{0};  // since the previous frame
  float deltaTime = 0;       // unscaled seconds since the previous frame
  float actionTime = 0;      // unscaled seconds since the gesture began
  float deltaPinch = 0;      // change of the finger distance this frame, pixels
  float twistAngle = 0;      // degrees this frame
  Vector2 swipeVector{0};    // from the start position
  float swipeLength = 0;
  bool isOverGui = false;
  std::shared_ptr<GameObject> pickedObject;
  std::shared_ptr<Camera> pickedCamera;
  std::shared_ptr<GameObject> pickedUIElement;
};

class GestureRecognizer : public MonoBehaviour {
  QUOR_OBJECT(platform::GestureRecognizer, "Gestures.GestureRecognizer", MonoBehaviour)
 public:
  // Movement (pixels) from the start under which a touch is still a tap.
  static constexpr float kTapMoveTolerance = 10;
  // The same with the slide priority: movement wins sooner.
  static constexpr float kSlideMoveTolerance = 3;
  // Two taps closer than this (pixels) can make a double tap.
  static constexpr float kDoubleTapRadius = 40;

  using List = Event<void(const Gesture&)>;
  // The process-wide list of one gesture.
  static List& On(GestureKind kind);

  ~GestureRecognizer() override;

  // ---- settings ----
  bool enable = true;
  bool allowUIDetection = true;
  bool enableUIMode = true;
  bool autoSelect = false;
  bool enable2D = false;
  int pickableLayers2D = 0;
  int pickableLayers3D = 1;  // the default layer
  float longTapTime = 1;
  float doubleTapTime = 0.3f;
  bool enable2FingersGesture = true;
  bool enablePinch = true;
  bool enableTwist = true;
  bool enable2FingersSwipe = true;
  float minPinchLength = 0;
  float minTwistAngle = 0;
  GesturePriority gesturePriority = GesturePriority::Tap;

  // Cameras used for picking, in the order added; the main camera when empty.
  void AddCamera(const std::shared_ptr<Camera>& camera, bool isGui = false);
  void RemoveCamera(const std::shared_ptr<Camera>& camera);
  std::vector<std::shared_ptr<Camera>> Cameras() const;
  bool IsGuiCamera(const std::shared_ptr<Camera>& camera) const;

  // The scene object under a screen point: 3D colliders on pickableLayers3D
  // through each camera, then 2D colliders on pickableLayers2D when 2D is
  // on. A two-finger pick takes the point as the fingers' centre.
  std::shared_ptr<GameObject> PickAt(Vector2 screenPoint, bool twoFinger = false) const;
  std::shared_ptr<GameObject> PickAt(Vector2 screenPoint, bool twoFinger,
                                     std::shared_ptr<Camera>* camera) const;

  // ---- scripted mode ----
  // While on, nothing is detected from the input state.
  void SetScripted(bool on) { scripted_ = on; }
  bool Scripted() const { return scripted_; }
  // Raises the gesture's list with the record as given.
  static void Emit(GestureKind kind, const Gesture& gesture);

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  struct CameraEntry {
    std::weak_ptr<Camera> camera;
    bool isGui;
  };
  enum class Motion { None, Drag, Swipe };
  struct OneFinger {
    int id = 0;
    Vector2 start{0}, last{0};
    float startTime = 0;
    Motion motion = Motion::None;
    bool longTap = false;
    bool uiOnly = false;
    bool overUi = false;
    std::shared_ptr<GameObject> picked;
    std::shared_ptr<Camera> pickedCamera;
    std::shared_ptr<GameObject> uiElement;
  };
  struct TwoFingers {
    float startDistance = 0, lastDistance = 0;
    float lastAngle = 0;
    Vector2 startCentre{0}, lastCentre{0};
    float startTime = 0;
    bool pinching = false, twisting = false, longTap = false;
    Motion motion = Motion::None;
  };

  void Detect();
  void DetectOne(int touchCount, int id, Vector2 pos, int phase, float dt);
  void DetectTwo(Vector2 a, int phaseA, Vector2 b, int phaseB, float dt);
  Gesture OneRecord(const OneFinger& f, int touchCount, Vector2 pos, float dt) const;
  Gesture TwoRecord(const TwoFingers& f, Vector2 centre, float dt) const;
  void Raise(GestureKind kind, const Gesture& g) const;
  std::shared_ptr<GameObject> UiElementAt(Vector2 pos) const;
  float MoveTolerance() const;

  std::vector<CameraEntry> cameras_;
  bool scripted_ = false;
  std::optional<OneFinger> one_;
  std::optional<TwoFingers> two_;
  bool waitAllUp_ = false;  // after a two-finger gesture, until every finger is up
  float lastTapTime_ = -1e9f;
  Vector2 lastTapPosition_{0};
  bool mouseTracked_ = false;
  Vector2 lastMouse_{0};
};

}  // namespace platform
