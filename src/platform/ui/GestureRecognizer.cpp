#include "platform/ui/GestureRecognizer.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/EngineMath.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Physics2D.h"
#include "platform/Time.h"
#include "platform/ui/EventSystem.h"

namespace platform {
namespace {

constexpr int kBegan = static_cast<int>(TouchPhase::Began);
constexpr int kMoved = static_cast<int>(TouchPhase::Moved);
constexpr int kStationary = static_cast<int>(TouchPhase::Stationary);
constexpr int kEnded = static_cast<int>(TouchPhase::Ended);
constexpr int kCanceled = static_cast<int>(TouchPhase::Canceled);

bool ValidPhase(int p) { return p >= kBegan && p <= kCanceled; }

float AngleOf(Vector2 a, Vector2 b) {
  Vector2 d = b - a;
  return std::atan2(d.y, d.x) * EngineMath::Rad2Deg;
}

// Wrapped into (-180, 180].
float AngleStep(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

}  // namespace

const char* GestureKindName(GestureKind kind) {
  static const char* const names[] = {
      "PinchIn", "PinchEnd", "PinchOut", "Pinch", "Drag", "DragStart", "DragEnd", "SimpleTap", "DoubleTap",
      "LongTapStart", "LongTapEnd", "LongTap", "TouchStart2Fingers", "DragEnd2Fingers", "TouchStart",
      "TouchUp", "OverUIElement", "UIElementTouchUp", "Swipe", "SwipeStart", "SwipeEnd", "Swipe2Fingers",
      "SwipeEnd2Fingers", "SwipeStart2Fingers", "Cancel", "Cancel2Fingers", "TouchDown",
      "SimpleTap2Fingers", "LongTapStart2Fingers", "LongTap2Fingers", "LongTapEnd2Fingers",
      "DragStart2Fingers", "Drag2Fingers", "Twist", "TwistEnd", "TouchDown2Fingers", "TouchUp2Fingers"};
  static_assert(std::size(names) == static_cast<size_t>(GestureKind::Count));
  int i = static_cast<int>(kind);
  return i >= 0 && i < static_cast<int>(GestureKind::Count) ? names[i] : "?";
}

GestureRecognizer::List& GestureRecognizer::On(GestureKind kind) {
  // Process-wide and never freed: listeners unsubscribe from destructors
  // that may run at exit.
  static auto* lists = new std::array<List, static_cast<size_t>(GestureKind::Count)>();
  int i = std::clamp(static_cast<int>(kind), 0, static_cast<int>(GestureKind::Count) - 1);
  return (*lists)[static_cast<size_t>(i)];
}

void GestureRecognizer::Emit(GestureKind kind, const Gesture& gesture) { On(kind).Invoke(gesture); }

GestureRecognizer::~GestureRecognizer() = default;

void GestureRecognizer::AddCamera(const std::shared_ptr<Camera>& camera, bool isGui) {
  if (IsNull(camera)) {
    Debug::LogWarning("GestureRecognizer.AddCamera: no camera");
    return;
  }
  for (auto& e : cameras_)
    if (e.camera.lock() == camera) {
      e.isGui = isGui;
      return;
    }
  cameras_.push_back({camera, isGui});
}

void GestureRecognizer::RemoveCamera(const std::shared_ptr<Camera>& camera) {
  std::erase_if(cameras_, [&](const CameraEntry& e) {
    auto c = e.camera.lock();
    return !c || c == camera;
  });
}

std::vector<std::shared_ptr<Camera>> GestureRecognizer::Cameras() const {
  std::vector<std::shared_ptr<Camera>> out;
  for (const auto& e : cameras_)
    if (auto c = e.camera.lock(); !IsNull(c)) out.push_back(std::move(c));
  return out;
}

bool GestureRecognizer::IsGuiCamera(const std::shared_ptr<Camera>& camera) const {
  for (const auto& e : cameras_)
    if (e.camera.lock() == camera) return e.isGui;
  return false;
}

std::shared_ptr<GameObject> GestureRecognizer::PickAt(Vector2 screenPoint, bool twoFinger) const {
  return PickAt(screenPoint, twoFinger, nullptr);
}

std::shared_ptr<GameObject> GestureRecognizer::PickAt(Vector2 screenPoint, bool /*twoFinger*/,
                                                     std::shared_ptr<Camera>* cameraOut) const {
  auto cams = Cameras();
  if (cams.empty())
    if (auto main = Camera::main()) cams.push_back(std::move(main));
  for (const auto& cam : cams) {
    if (!cam->isActiveAndEnabled()) continue;
    RaycastHit hit;
    if (Physics::Raycast(cam->ScreenPointToRay(Vector3(screenPoint, 0)), hit, Physics::kInfinity,
                         pickableLayers3D)) {
      if (cameraOut) *cameraOut = cam;
      return hit.gameObject();
    }
    if (enable2D) {
      Vector3 w = cam->ScreenToWorldPoint(Vector3(screenPoint, cam->nearClipPlane));
      if (auto c = Physics2D::OverlapPoint(Vector2(w.x, w.y), pickableLayers2D)) {
        if (cameraOut) *cameraOut = cam;
        return c->gameObject();
      }
    }
  }
  return nullptr;
}

std::shared_ptr<GameObject> GestureRecognizer::UiElementAt(Vector2 pos) const {
  auto events = EventSystem::current();
  if (!events) return nullptr;
  auto hits = events->RaycastAll(pos);
  return hits.empty() ? nullptr : hits.front().gameObject;
}

float GestureRecognizer::MoveTolerance() const {
  return gesturePriority == GesturePriority::Slide ? kSlideMoveTolerance : kTapMoveTolerance;
}

void GestureRecognizer::Raise(GestureKind kind, const Gesture& g) const { On(kind).Invoke(g); }

void GestureRecognizer::OnDisable() {
  one_.reset();
  two_.reset();
  waitAllUp_ = false;
  mouseTracked_ = false;
}

void GestureRecognizer::Update() {
  if (!enable || scripted_) return;
  Detect();
}

void GestureRecognizer::Detect() {
  const float dt = Time::unscaledDeltaTime();
  const auto& touches = Input::touches();
  // Phases out of range are dropped; the count is what is left.
  std::vector<const Touch*> live;
  for (const auto& t : touches)
    if (ValidPhase(static_cast<int>(t.phase))) live.push_back(&t);
  if (live.size() != touches.size()) Debug::LogWarning("GestureRecognizer: touches with an unknown phase ignored");

  if (live.empty()) {
    // The mouse as one finger when no touch is down.
    bool down = Input::GetMouseButtonDown(0), held = Input::GetMouseButton(0), up = Input::GetMouseButtonUp(0);
    Vector2 pos(Input::mousePosition());
    int phase = -1;
    if (down) phase = up ? kEnded : kBegan;
    else if (up) phase = kEnded;
    else if (held) phase = pos != lastMouse_ ? kMoved : kStationary;
    lastMouse_ = pos;
    if (two_) {
      // Fingers vanished without an end: the two-finger gesture is cut off.
      Raise(GestureKind::Cancel2Fingers, TwoRecord(*two_, two_->lastCentre, dt));
      two_.reset();
    }
    waitAllUp_ = false;
    if (phase < 0) {
      if (one_) {
        Raise(GestureKind::Cancel, OneRecord(*one_, 1, one_->last, dt));
        one_.reset();
      }
      return;
    }
    if (down && up) {  // pressed and released inside one frame
      DetectOne(1, -1, pos, kBegan, dt);
      DetectOne(1, -1, pos, kEnded, 0);
      return;
    }
    DetectOne(1, -1, pos, phase, dt);
    return;
  }

  const int count = static_cast<int>(live.size());
  if (count >= 2 && enable2FingersGesture) {
    if (one_) {
      Raise(GestureKind::Cancel, OneRecord(*one_, count, one_->last, dt));
      one_.reset();
    }
    DetectTwo(live[0]->position, static_cast<int>(live[0]->phase), live[1]->position,
              static_cast<int>(live[1]->phase), dt);
    return;
  }
  if (two_) {
    // Down to one finger without an end phase on the other.
    Raise(GestureKind::Cancel2Fingers, TwoRecord(*two_, two_->lastCentre, dt));
    two_.reset();
    waitAllUp_ = true;
  }
  if (waitAllUp_) return;
  const Touch& t = *live[0];
  DetectOne(count, t.fingerId, t.position, static_cast<int>(t.phase), dt);
}

Gesture GestureRecognizer::OneRecord(const OneFinger& f, int touchCount, Vector2 pos, float dt) const {
  Gesture g;
  g.fingerIndex = f.id;
  g.touchCount = touchCount;
  g.startPosition = f.start;
  g.position = pos;
  g.deltaPosition = pos - f.last;
  g.deltaTime = dt;
  g.actionTime = Time::unscaledTime() - f.startTime;
  g.swipeVector = pos - f.start;
  g.swipeLength = glm::length(g.swipeVector);
  g.isOverGui = f.overUi;
  g.pickedObject = f.picked;
  g.pickedCamera = f.pickedCamera;
  g.pickedUIElement = f.uiElement;
  return g;
}

void GestureRecognizer::DetectOne(int touchCount, int id, Vector2 pos, int phase, float dt) {
  if (one_ && one_->id != id) {
    // Another finger took over as the first: the old gesture is cut off.
    Raise(GestureKind::Cancel, OneRecord(*one_, touchCount, one_->last, dt));
    one_.reset();
  }
  if (!one_) {
    if (phase != kBegan) {
      // A finger we never saw begin (enabled mid-touch): it starts now.
      if (phase == kEnded || phase == kCanceled) return;
    }
    OneFinger f;
    f.id = id;
    f.start = f.last = pos;
    f.startTime = Time::unscaledTime();
    if (allowUIDetection) {
      f.uiElement = UiElementAt(pos);
      f.overUi = f.uiElement != nullptr;
      f.uiOnly = f.overUi && enableUIMode;
    }
    if (!f.uiOnly) f.picked = PickAt(pos, false, &f.pickedCamera);
    one_ = f;
    Gesture g = OneRecord(*one_, touchCount, pos, dt);
    if (one_->overUi) Raise(GestureKind::OverUIElement, g);
    if (!one_->uiOnly) Raise(GestureKind::TouchStart, g);
    if (phase == kBegan) return;
  }

  OneFinger& f = *one_;
  Gesture g = OneRecord(f, touchCount, pos, dt);
  if (phase == kCanceled) {
    Raise(GestureKind::Cancel, g);
    one_.reset();
    return;
  }
  if (phase == kEnded) {
    if (f.overUi) Raise(GestureKind::UIElementTouchUp, g);
    if (!f.uiOnly) {
      if (f.motion == Motion::Drag) Raise(GestureKind::DragEnd, g);
      else if (f.motion == Motion::Swipe) Raise(GestureKind::SwipeEnd, g);
      else if (f.longTap) Raise(GestureKind::LongTapEnd, g);
      else {
        float now = Time::unscaledTime();
        if (now - lastTapTime_ <= doubleTapTime && glm::length(pos - lastTapPosition_) <= kDoubleTapRadius) {
          Raise(GestureKind::DoubleTap, g);
          lastTapTime_ = -1e9f;
        } else {
          Raise(GestureKind::SimpleTap, g);
          lastTapTime_ = now;
          lastTapPosition_ = pos;
        }
      }
      Raise(GestureKind::TouchUp, g);
    }
    one_.reset();
    return;
  }

  // Held (moved or stationary).
  if (f.uiOnly) {
    f.last = pos;
    return;
  }
  Raise(GestureKind::TouchDown, g);
  if (f.motion == Motion::None && glm::length(pos - f.start) > MoveTolerance()) {
    f.motion = f.picked ? Motion::Drag : Motion::Swipe;
    f.longTap = false;
    Raise(f.motion == Motion::Drag ? GestureKind::DragStart : GestureKind::SwipeStart, g);
  }
  if (f.motion != Motion::None) {
    if (pos != f.last) Raise(f.motion == Motion::Drag ? GestureKind::Drag : GestureKind::Swipe, g);
  } else if (!f.longTap) {
    if (g.actionTime >= longTapTime) {
      f.longTap = true;
      Raise(GestureKind::LongTapStart, g);
    }
  } else {
    Raise(GestureKind::LongTap, g);
  }
  f.last = pos;
}

Gesture GestureRecognizer::TwoRecord(const TwoFingers& f, Vector2 centre, float dt) const {
  Gesture g;
  g.touchCount = 2;
  g.startPosition = f.startCentre;
  g.position = centre;
  g.deltaPosition = centre - f.lastCentre;
  g.deltaTime = dt;
  g.actionTime = Time::unscaledTime() - f.startTime;
  g.swipeVector = centre - f.startCentre;
  g.swipeLength = glm::length(g.swipeVector);
  return g;
}

void GestureRecognizer::DetectTwo(Vector2 a, int phaseA, Vector2 b, int phaseB, float dt) {
  const Vector2 centre = (a + b) * 0.5f;
  const float distance = glm::length(b - a);
  const float angle = AngleOf(a, b);
  if (!two_) {
    TwoFingers f;
    f.startDistance = f.lastDistance = distance;
    f.lastAngle = angle;
    f.startCentre = f.lastCentre = centre;
    f.startTime = Time::unscaledTime();
    two_ = f;
    Gesture g = TwoRecord(f, centre, dt);
    if (allowUIDetection) {
      g.pickedUIElement = UiElementAt(centre);
      g.isOverGui = g.pickedUIElement != nullptr;
    }
    g.pickedObject = PickAt(centre, true, &g.pickedCamera);
    Raise(GestureKind::TouchStart2Fingers, g);
  }
  TwoFingers& f = *two_;
  Gesture g = TwoRecord(f, centre, dt);
  const bool canceled = phaseA == kCanceled || phaseB == kCanceled;
  const bool ended = phaseA == kEnded || phaseB == kEnded;
  if (canceled) {
    Raise(GestureKind::Cancel2Fingers, g);
    two_.reset();
    waitAllUp_ = true;
    return;
  }

  if (!ended) {
    Raise(GestureKind::TouchDown2Fingers, g);
    const float pinch = distance - f.lastDistance;
    if (enablePinch && pinch != 0 && std::abs(distance - f.startDistance) >= minPinchLength) {
      g.deltaPinch = pinch;
      f.pinching = true;
      Raise(GestureKind::Pinch, g);
      Raise(pinch < 0 ? GestureKind::PinchIn : GestureKind::PinchOut, g);
      g.deltaPinch = 0;
    }
    const float twist = AngleStep(f.lastAngle, angle);
    if (enableTwist && twist != 0 && std::abs(twist) >= minTwistAngle) {
      g.twistAngle = twist;
      f.twisting = true;
      Raise(GestureKind::Twist, g);
      g.twistAngle = 0;
    }
    if (f.motion == Motion::None && !f.pinching && glm::length(centre - f.startCentre) > MoveTolerance()) {
      f.motion = enable2FingersSwipe ? Motion::Swipe : Motion::Drag;
      Raise(f.motion == Motion::Swipe ? GestureKind::SwipeStart2Fingers : GestureKind::DragStart2Fingers, g);
    }
    if (f.motion != Motion::None && centre != f.lastCentre)
      Raise(f.motion == Motion::Swipe ? GestureKind::Swipe2Fingers : GestureKind::Drag2Fingers, g);
    if (f.motion == Motion::None && !f.pinching && !f.twisting) {
      if (!f.longTap && g.actionTime >= longTapTime) {
        f.longTap = true;
        Raise(GestureKind::LongTapStart2Fingers, g);
      } else if (f.longTap) {
        Raise(GestureKind::LongTap2Fingers, g);
      }
    }
    f.lastDistance = distance;
    f.lastAngle = angle;
    f.lastCentre = centre;
    return;
  }

  if (f.pinching) Raise(GestureKind::PinchEnd, g);
  if (f.twisting) Raise(GestureKind::TwistEnd, g);
  if (f.motion == Motion::Swipe) Raise(GestureKind::SwipeEnd2Fingers, g);
  else if (f.motion == Motion::Drag) Raise(GestureKind::DragEnd2Fingers, g);
  else if (f.longTap) Raise(GestureKind::LongTapEnd2Fingers, g);
  else if (!f.pinching && !f.twisting) Raise(GestureKind::SimpleTap2Fingers, g);
  Raise(GestureKind::TouchUp2Fingers, g);
  two_.reset();
  waitAllUp_ = true;
}

}  // namespace platform
