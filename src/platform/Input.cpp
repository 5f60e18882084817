#include "platform/Input.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "platform/Log.h"

namespace platform {
namespace {

struct Finger {
  int id;
  Vector2 position;
  Vector2 previous;
  TouchPhase phase;
  bool touched;  // an event reached it this frame
};

struct Queued {
  enum Kind { PDown, PMove, PUp, TBegin, TMove, TEnd, TCancel, KDown, KUp } kind;
  int id = 0;
  Vector2 position{0};
};

struct State {
  // The frame's state.
  bool mouseDown = false, mouseHeld = false, mouseUp = false;
  Vector3 mousePosition{0};
  std::vector<Touch> touches;
  float scroll = 0;
  std::set<int> keysDown, keysHeld, keysUp;
  Vector3 acceleration{0};
  // Tracking between frames.
  std::vector<Finger> fingers;
  bool touchDrivesMouse = false;
  // Queued for the next frame.
  std::vector<Queued> queue;
  float pendingScroll = 0;
  std::optional<std::vector<Touch>> rawTouches;
};

State& S() {
  static State* s = new State();  // read from teardown code; never freed
  return *s;
}

Finger* FindFinger(State& s, int id) {
  for (auto& f : s.fingers)
    if (f.id == id) return &f;
  return nullptr;
}

bool Over(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

// The pointer follows the first touch, as a device's mouse emulation does.
void MouseFromTouches(State& s) {
  if (s.touches.empty()) {
    if (s.touchDrivesMouse && s.mouseHeld) {
      s.mouseHeld = false;
      s.mouseUp = true;
    }
    s.touchDrivesMouse = false;
    return;
  }
  const Touch& t = s.touches.front();
  s.mousePosition = Vector3(t.position, 0);
  bool wasHeld = s.mouseHeld;
  bool held = !Over(t.phase);
  if (t.phase == TouchPhase::Began || (!wasHeld && held)) s.mouseDown = true;
  if (wasHeld && !held) s.mouseUp = true;
  if (t.phase == TouchPhase::Began && Over(t.phase)) s.mouseUp = true;
  s.mouseHeld = held;
  s.touchDrivesMouse = true;
}

}  // namespace

bool Input::GetMouseButtonDown(int button) { return button == 0 && S().mouseDown; }
bool Input::GetMouseButton(int button) { return button == 0 && S().mouseHeld; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().mouseUp; }
Vector3 Input::mousePosition() { return S().mousePosition; }
int Input::touchCount() { return static_cast<int>(S().touches.size()); }
const std::vector<Touch>& Input::touches() { return S().touches; }

Touch Input::GetTouch(int index) {
  auto& t = S().touches;
  if (index < 0 || index >= static_cast<int>(t.size())) {
    Debug::LogError("Input.GetTouch: index " + std::to_string(index) + " out of range");
    return Touch{};
  }
  return t[static_cast<size_t>(index)];
}

float Input::GetAxis(std::string_view name) { return name == kScrollWheelAxis ? S().scroll : 0.0f; }
bool Input::GetKeyDown(KeyCode key) { return S().keysDown.count(static_cast<int>(key)) > 0; }
bool Input::GetKey(KeyCode key) { return S().keysHeld.count(static_cast<int>(key)) > 0; }
bool Input::GetKeyUp(KeyCode key) { return S().keysUp.count(static_cast<int>(key)) > 0; }
Vector3 Input::acceleration() { return S().acceleration; }

void Input::PointerDown(Vector2 p) { S().queue.push_back({Queued::PDown, 0, p}); }
void Input::PointerMove(Vector2 p) { S().queue.push_back({Queued::PMove, 0, p}); }
void Input::PointerUp(Vector2 p) { S().queue.push_back({Queued::PUp, 0, p}); }
void Input::TouchBegin(int id, Vector2 p) { S().queue.push_back({Queued::TBegin, id, p}); }
void Input::TouchMove(int id, Vector2 p) { S().queue.push_back({Queued::TMove, id, p}); }
void Input::TouchEnd(int id, Vector2 p) { S().queue.push_back({Queued::TEnd, id, p}); }
void Input::TouchCancel(int id) { S().queue.push_back({Queued::TCancel, id, {0, 0}}); }
void Input::SetTouches(std::vector<Touch> touches) { S().rawTouches = std::move(touches); }
void Input::SetScrollWheel(float value) { S().pendingScroll = value; }
void Input::KeyDown(KeyCode key) { S().queue.push_back({Queued::KDown, static_cast<int>(key), {0, 0}}); }
void Input::KeyUp(KeyCode key) { S().queue.push_back({Queued::KUp, static_cast<int>(key), {0, 0}}); }
void Input::SetAcceleration(Vector3 value) { S().acceleration = value; }

void Input::Reset() { S() = State{}; }

void Input::BeginFrame(float unscaledDt) {
  State& s = S();
  s.mouseDown = s.mouseUp = false;
  s.keysDown.clear();
  s.keysUp.clear();
  s.scroll = s.pendingScroll;
  s.pendingScroll = 0;
  // Fingers lifted last frame are gone now.
  std::erase_if(s.fingers, [](const Finger& f) { return Over(f.phase); });
  for (auto& f : s.fingers) {
    f.previous = f.position;
    f.touched = false;
    f.phase = TouchPhase::Stationary;  // until an event this frame says otherwise
  }

  auto queue = std::move(s.queue);
  s.queue.clear();
  for (const auto& q : queue) {
    switch (q.kind) {
      case Queued::PDown:
        s.mousePosition = Vector3(q.position, 0);
        if (!s.mouseHeld) s.mouseDown = true;
        s.mouseHeld = true;
        break;
      case Queued::PMove:
        s.mousePosition = Vector3(q.position, 0);
        break;
      case Queued::PUp:
        s.mousePosition = Vector3(q.position, 0);
        if (s.mouseHeld || s.mouseDown) s.mouseUp = true;
        s.mouseHeld = false;
        break;
      case Queued::TBegin:
        if (Finger* f = FindFinger(s, q.id)) {
          Debug::LogWarning("Input: finger " + std::to_string(q.id) + " is already down");
          f->position = q.position;
          f->touched = true;
          if (f->phase != TouchPhase::Began) f->phase = TouchPhase::Moved;
        } else {
          s.fingers.push_back({q.id, q.position, q.position, TouchPhase::Began, true});
        }
        break;
      case Queued::TMove:
      case Queued::TEnd:
      case Queued::TCancel: {
        Finger* f = FindFinger(s, q.id);
        if (!f || Over(f->phase)) {
          Debug::LogWarning("Input: finger " + std::to_string(q.id) + " is not down");
          break;
        }
        f->touched = true;
        if (q.kind != Queued::TCancel) f->position = q.position;
        if (q.kind == Queued::TMove) {
          if (f->phase != TouchPhase::Began) f->phase = TouchPhase::Moved;
        } else {
          f->phase = q.kind == Queued::TEnd ? TouchPhase::Ended : TouchPhase::Canceled;
        }
        break;
      }
      case Queued::KDown:
        s.keysDown.insert(q.id);
        s.keysHeld.insert(q.id);
        break;
      case Queued::KUp:
        if (s.keysHeld.erase(q.id) > 0) s.keysUp.insert(q.id);
        break;
    }
  }

  if (s.rawTouches) {
    s.touches = std::move(*s.rawTouches);
    s.rawTouches.reset();
    s.fingers.clear();
    for (const auto& t : s.touches)
      s.fingers.push_back({t.fingerId, t.position, t.position - t.deltaPosition, t.phase, true});
    MouseFromTouches(s);
    return;
  }
  bool anyTouch = !s.fingers.empty();
  s.touches.clear();
  for (auto& f : s.fingers) {
    if (!f.touched) f.phase = TouchPhase::Stationary;
    Touch t;
    t.fingerId = f.id;
    t.position = f.position;
    t.deltaPosition = f.phase == TouchPhase::Began ? Vector2(0) : f.position - f.previous;
    t.deltaTime = unscaledDt;
    t.phase = f.phase;
    s.touches.push_back(t);
  }
  if (anyTouch || s.touchDrivesMouse) MouseFromTouches(s);
}

}  // namespace platform
