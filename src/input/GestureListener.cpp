#include "input/GestureListener.h"

#include "core/utils/EngineExtend.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Time.h"

namespace Quor::Input {

using platform::Gesture;
using platform::GestureKind;
using platform::GestureRecognizer;

GestureListener::GestureListener() { InitDelegate(); }

GestureListener::~GestureListener() { Unsubscribe(); }

void GestureListener::OnMarkedDestroyed() {
  // A dead listener must never be called again.
  Unsubscribe();
  MonoBehaviour::OnMarkedDestroyed();
}

void GestureListener::Subscribe(GestureKind kind, void (GestureListener::*fn)(const Gesture&)) {
  GestureRecognizer::List::Handler h([this, fn](const Gesture& g) {
    if (!IsDestroyed()) (this->*fn)(g);
  });
  GestureRecognizer::On(kind).Add(h);
  subscriptions_.push_back({kind, std::move(h)});
}

void GestureListener::Unsubscribe() {
  for (const auto& s : subscriptions_) GestureRecognizer::On(s.kind).Remove(s.handler);
  subscriptions_.clear();
}

void GestureListener::InitDelegate() {
  Subscribe(GestureKind::PinchIn, &GestureListener::On_PinchIn);
  Subscribe(GestureKind::PinchEnd, &GestureListener::On_PinchEnd);
  Subscribe(GestureKind::PinchOut, &GestureListener::On_PinchOut);
  Subscribe(GestureKind::Pinch, &GestureListener::On_Pinch);
  Subscribe(GestureKind::Drag, &GestureListener::On_Drag);
  Subscribe(GestureKind::DragStart, &GestureListener::On_DragStart);
  Subscribe(GestureKind::DragEnd, &GestureListener::On_DragEnd);
  Subscribe(GestureKind::SimpleTap, &GestureListener::On_SimpleTap);
  Subscribe(GestureKind::DoubleTap, &GestureListener::On_DoubleTap);
  Subscribe(GestureKind::LongTapStart, &GestureListener::On_LongTapStart);
  Subscribe(GestureKind::LongTapEnd, &GestureListener::On_LongTapEnd);
  Subscribe(GestureKind::LongTap, &GestureListener::On_LongTap);
  Subscribe(GestureKind::TouchStart2Fingers, &GestureListener::On_TouchStart2Fingers);
  Subscribe(GestureKind::DragEnd2Fingers, &GestureListener::On_DragEnd2Fingers);
  Subscribe(GestureKind::TouchStart, &GestureListener::On_TouchStart);
  Subscribe(GestureKind::TouchUp, &GestureListener::On_TouchUp);
  Subscribe(GestureKind::OverUIElement, &GestureListener::On_OverUIElement);
  Subscribe(GestureKind::UIElementTouchUp, &GestureListener::On_UIElementTouchUp);
  Subscribe(GestureKind::Swipe, &GestureListener::On_Swipe);
  Subscribe(GestureKind::SwipeStart, &GestureListener::On_SwipeStart);
  Subscribe(GestureKind::SwipeEnd, &GestureListener::On_SwipeEnd);
  Subscribe(GestureKind::Swipe2Fingers, &GestureListener::On_Swipe2Fingers);
  Subscribe(GestureKind::SwipeEnd2Fingers, &GestureListener::On_SwipeEnd2Fingers);
  Subscribe(GestureKind::SwipeStart2Fingers, &GestureListener::On_SwipeStart2Fingers);
  Subscribe(GestureKind::Cancel, &GestureListener::On_Cancel);
  Subscribe(GestureKind::Cancel2Fingers, &GestureListener::On_Cancel2Fingers);
  Subscribe(GestureKind::TouchDown, &GestureListener::On_TouchDown);
}

std::shared_ptr<GestureListener> GestureListener::Live() {
  auto inst = _instance.lock();
  return platform::IsNull(inst) ? nullptr : inst;
}

std::shared_ptr<GestureListener> GestureListener::Inst() {
  if (auto live = Live()) return live;
  auto* rt = platform::Runtime::CurrentOrNull();
  if (!rt) {
    platform::Debug::LogError("GestureListener.Inst: no runtime");
    return nullptr;
  }
  std::shared_ptr<GestureListener> inst;
  for (const auto& go : rt->Objects()) {
    if (go->IsDestroyed() || !go->activeInHierarchy()) continue;
    if (auto l = go->GetComponent<GestureListener>(); !platform::IsNull(l)) {
      inst = std::move(l);
      break;
    }
  }
  if (!inst) {
    auto go = platform::GameObject::Create("GestureListener");
    inst = go->AddComponent<GestureListener>();
    platform::DontDestroyOnLoad(go);
  }
  _instance = inst;
  _recognizer = EngineExtend::SafeAddComponent<GestureRecognizer>(inst->gameObject());
  Init();
  return inst;
}

std::shared_ptr<GestureRecognizer> GestureListener::Recognizer(const char* caller) {
  auto r = _recognizer.lock();
  if (platform::IsNull(r)) {
    platform::Debug::LogError(std::string("GestureListener.") + caller +
                              ": there is no gesture recognizer; use GestureListener.Inst first");
    return nullptr;
  }
  return r;
}

void GestureListener::Init() {
  auto r = Recognizer("Init");
  if (!r) return;
  r->enable2FingersSwipe = false;
  r->minPinchLength = 0;
  r->enableTwist = false;
  r->gesturePriority = platform::GesturePriority::Tap;
}

void GestureListener::Destroy() {
  if (auto live = Live())
    if (auto go = live->gameObject()) platform::DestroyImmediate(go);
}

std::shared_ptr<platform::GameObject> GestureListener::GetObjectAt(platform::Vector2 point, bool isTwoFinger) {
  auto r = Recognizer("GetObjectAt");
  return r ? r->PickAt(point, isTwoFinger) : nullptr;
}

std::shared_ptr<GestureRecognizer> GestureListener::GetRecognizer() const {
  auto go = gameObject();
  return go ? go->GetComponent<GestureRecognizer>() : nullptr;
}

// Setters reach the recogniser on this listener's object.
#define QUOR_WITH_RECOGNIZER(name, body)                                            \
  auto r = GetRecognizer();                                                        \
  if (platform::IsNull(r)) {                                                       \
    platform::Debug::LogError("GestureListener." name ": there is no gesture recognizer"); \
    return;                                                                        \
  }                                                                                \
  body;

void GestureListener::SetThisEnable(bool v) { QUOR_WITH_RECOGNIZER("SetThisEnable", r->enable = v) }
void GestureListener::AllowUIDetection(bool v) {
  QUOR_WITH_RECOGNIZER("AllowUIDetection", r->allowUIDetection = v)
}
void GestureListener::SetUIMode(bool v) { QUOR_WITH_RECOGNIZER("SetUIMode", r->enableUIMode = v) }
void GestureListener::AddTouchCamera(const std::shared_ptr<platform::Camera>& c, bool isGUI) {
  QUOR_WITH_RECOGNIZER("AddTouchCamera", r->AddCamera(c, isGUI))
}
void GestureListener::RemoveTouchCamera(const std::shared_ptr<platform::Camera>& c) {
  QUOR_WITH_RECOGNIZER("RemoveTouchCamera", r->RemoveCamera(c))
}
void GestureListener::SetAutoSelect(bool v) { QUOR_WITH_RECOGNIZER("SetAutoSelect", r->autoSelect = v) }
void GestureListener::Set2DPickAbleLayers(int layer) {
  QUOR_WITH_RECOGNIZER("Set2DPickAbleLayers", {
    if (layer == -1) {
      r->enable2D = false;
    } else {
      r->enable2D = true;
      r->pickableLayers2D = layer;
    }
  })
}
void GestureListener::Set3DPickAbleLayers(int layer) {
  QUOR_WITH_RECOGNIZER("Set3DPickAbleLayers", r->pickableLayers3D = layer)
}
void GestureListener::SetLongTapTime(float t) { QUOR_WITH_RECOGNIZER("SetLongTapTime", r->longTapTime = t) }
void GestureListener::SetDoubleTapTime(float t) {
  QUOR_WITH_RECOGNIZER("SetDoubleTapTime", r->doubleTapTime = t)
}
void GestureListener::Set2FingersGestureSwitch(bool v) {
  QUOR_WITH_RECOGNIZER("Set2FingersGestureSwitch", r->enable2FingersGesture = v)
}
void GestureListener::SetPinchSwitch(bool v) { QUOR_WITH_RECOGNIZER("SetPinchSwitch", r->enablePinch = v) }
void GestureListener::SetTwistSwitch(bool v) { QUOR_WITH_RECOGNIZER("SetTwistSwitch", r->enableTwist = v) }
void GestureListener::Set2FingersSwipeSwitch(bool v) {
  QUOR_WITH_RECOGNIZER("Set2FingersSwipeSwitch", r->enable2FingersSwipe = v)
}
#undef QUOR_WITH_RECOGNIZER

bool GestureListener::Raycast(const platform::Ray& ray, float maxDistance, int layerMask,
                              platform::RaycastHit& hit) const {
  return platform::Physics::Raycast(ray, hit, maxDistance, layerMask);
}

bool GestureListener::Raycast(const platform::Ray& ray, platform::RaycastHit& hit) const {
  return platform::Physics::Raycast(ray, hit);
}

void GestureListener::Update() {
  if (!OnLateUpdate.Empty()) OnLateUpdate.Raise(platform::Time::unscaledDeltaTime());
}

// ---- forwarding: events without subscribers are not raised ----

#define QUOR_FORWARD(ev, ...) \
  if (!ev.Empty()) ev.Raise(__VA_ARGS__)

void GestureListener::On_PinchIn(const Gesture& g) { QUOR_FORWARD(OnPinchInEvent, g.deltaPinch, g.deltaTime); }
void GestureListener::On_PinchEnd(const Gesture&) { QUOR_FORWARD(OnPinchEndEvent); }
void GestureListener::On_PinchOut(const Gesture& g) { QUOR_FORWARD(OnPinchOutEvent, g.deltaPinch, g.deltaTime); }
void GestureListener::On_Pinch(const Gesture& g) { QUOR_FORWARD(OnPinchEvent, g.deltaPinch, g.deltaTime); }
void GestureListener::On_Drag(const Gesture& g) {
  if (g.touchCount > 1) return;
  QUOR_FORWARD(OnDragEvent, g.position.x, g.position.y);
}
void GestureListener::On_DragStart(const Gesture& g) {
  if (g.touchCount > 1) return;
  QUOR_FORWARD(OnDragStartEvent, g.position.x, g.position.y);
}
void GestureListener::On_DragEnd(const Gesture& g) {
  if (g.touchCount > 1) return;
  QUOR_FORWARD(OnDragEndEvent, g.position.x, g.position.y, g.deltaPosition.x, g.deltaPosition.y);
}
void GestureListener::On_SimpleTap(const Gesture& g) { QUOR_FORWARD(OnSimpleTapEvent, g.position.x, g.position.y); }
void GestureListener::On_DoubleTap(const Gesture& g) { QUOR_FORWARD(OnDoubleTapEvent, g.position.x, g.position.y); }
void GestureListener::On_LongTapStart(const Gesture& g) {
  QUOR_FORWARD(OnLongTapStartEvent, g.position.x, g.position.y);
}
void GestureListener::On_LongTapEnd(const Gesture&) { QUOR_FORWARD(OnLongTapEndEvent); }
void GestureListener::On_LongTap(const Gesture& g) {
  QUOR_FORWARD(OnLongTapEvent, g.position.x, g.position.y, g.deltaTime);
}
void GestureListener::On_TouchStart2Fingers(const Gesture&) { QUOR_FORWARD(OnTouchStart2FingersEvent); }
void GestureListener::On_DragEnd2Fingers(const Gesture&) { QUOR_FORWARD(OnTouchEnd2FingersEvent); }
void GestureListener::On_TouchStart(const Gesture& g) { QUOR_FORWARD(OnTouchStartEvent, g.position.x, g.position.y); }
void GestureListener::On_TouchUp(const Gesture& g) { QUOR_FORWARD(OnTouchUpEvent, g.position.x, g.position.y); }
void GestureListener::On_OverUIElement(const Gesture& g) { QUOR_FORWARD(OnOverUIElementEvent, g); }
void GestureListener::On_UIElementTouchUp(const Gesture& g) { QUOR_FORWARD(OnUIElementTouchUpEvent, g); }
void GestureListener::On_Swipe(const Gesture& g) { QUOR_FORWARD(OnSwipeEvent, g.position.x, g.position.y); }
void GestureListener::On_SwipeStart(const Gesture& g) { QUOR_FORWARD(OnSwipeStartEvent, g.position.x, g.position.y); }
void GestureListener::On_SwipeEnd(const Gesture& g) { QUOR_FORWARD(OnSwipeEndEvent, g.position.x, g.position.y); }
void GestureListener::On_Swipe2Fingers(const Gesture&) { QUOR_FORWARD(OnSwipe2FingersEvent); }
void GestureListener::On_SwipeEnd2Fingers(const Gesture&) { QUOR_FORWARD(OnSwipe2FingersEndEvent); }
void GestureListener::On_SwipeStart2Fingers(const Gesture&) { QUOR_FORWARD(OnSwipe2FingersStartEvent); }
void GestureListener::On_Cancel(const Gesture&) { QUOR_FORWARD(OnCancelEvent); }
void GestureListener::On_Cancel2Fingers(const Gesture&) { QUOR_FORWARD(OnCancel2FingersEvent); }
void GestureListener::On_TouchDown(const Gesture& g) { QUOR_FORWARD(OnTouchDownEvent, g.position.x, g.position.y); }

#undef QUOR_FORWARD

}  // namespace Quor::Input
