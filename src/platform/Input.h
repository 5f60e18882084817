#pragma once
// The raw input state of the device: the primary pointer (mouse button 0,
// also driven by the first touch), touches, the scroll-wheel axis, keys and
// the device acceleration. Readers see one frame's state for the whole
// frame; a feed (tests, the host executable) queues what happens before the
// next frame, and the runtime commits it when that frame begins.

#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace platform {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  Vector2 position{0};
  Vector2 deltaPosition{0};
  float deltaTime = 0;
  int tapCount = 1;
  TouchPhase phase = TouchPhase::Began;
};

// Engine key codes (ASCII for printable keys); any other int works too.
enum class KeyCode : int {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Alpha0 = 48,
  Alpha9 = 57,
  BackQuote = 96,
  A = 97,
  Z = 122,
  Delete = 127,
  F1 = 282,
  F12 = 293,
};

class Input {
 public:
  static constexpr std::string_view kScrollWheelAxis = "Mouse ScrollWheel";

  // ---- reading (the frame's state) ----
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  // Pixels from the bottom left, z 0.
  static Vector3 mousePosition();
  static int touchCount();
  // A default touch (logged) for an index out of range.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();
  // "Mouse ScrollWheel" (may be NaN when fed so); 0 for other names.
  static float GetAxis(std::string_view name);
  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static Vector3 acceleration();

  // ---- feeding (takes effect when the next frame begins) ----
  // Mouse button 0 without touches.
  static void PointerDown(Vector2 position);
  static void PointerMove(Vector2 position);
  static void PointerUp(Vector2 position);
  // Fingers. The first finger down also drives mouse button 0 and the
  // pointer position, as on a device.
  static void TouchBegin(int fingerId, Vector2 position);
  static void TouchMove(int fingerId, Vector2 position);
  static void TouchEnd(int fingerId, Vector2 position);
  static void TouchCancel(int fingerId);
  // The next frame's touches exactly as given (any phases, any count); the
  // frame after that derives its touches from these again.
  static void SetTouches(std::vector<Touch> touches);
  // For the next frame only.
  static void SetScrollWheel(float value);
  static void KeyDown(KeyCode key);
  static void KeyUp(KeyCode key);
  // Persistent until changed.
  static void SetAcceleration(Vector3 value);

  // Back to nothing pressed and nothing queued (a new runtime does this).
  static void Reset();
  // Commits the queued input as the new frame's state (the runtime calls it).
  static void BeginFrame(float unscaledDt);
};

}  // namespace platform
