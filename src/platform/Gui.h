#pragma once
// The engine's immediate-mode GUI, headless. Components register a pass
// function; every frame's GUI phase sends each pending input event (a layout
// pass first, then the event) and finally a repaint through every pass. The
// layout pass gathers the controls of automatic layout, sizes and places them;
// the passes after it take their rectangles in call order. A repaint records
// what it draws as data (GuiDrawCall); clicks, drags and the scroll wheel come
// from the raw input state or straight from a test (Click, Drag, Scroll).
//
// Coordinates are GUI coordinates: pixels from the top left, y down.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace platform {

class Runtime;
class Texture2D;

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

struct GUIStyleState {
  std::shared_ptr<Texture2D> background;
  Color textColor{1, 1, 1, 1};
};

// A GUIContent is a text with an optional tooltip.
struct GUIContent {
  GUIContent() = default;
  GUIContent(std::string t) : text(std::move(t)) {}
  GUIContent(const char* t) : text(t ? t : "") {}
  GUIContent(std::string t, std::string tip) : text(std::move(t)), tooltip(std::move(tip)) {}
  std::string text;
  std::string tooltip;
};

// A style is a value: copy one to change it without touching the skin.
class GUIStyle {
 public:
  static constexpr int kDefaultFontSize = 14;

  GUIStyle() = default;
  explicit GUIStyle(std::string styleName) : name(std::move(styleName)) {}

  std::string name;  // empty: draws no background
  int fontSize = 0;  // 0: kDefaultFontSize
  GUIStyleState normal;
  RectOffset padding;
  RectOffset margin;
  bool stretchWidth = false;
  bool stretchHeight = false;

  int EffectiveFontSize() const { return fontSize > 0 ? fontSize : kDefaultFontSize; }
  float LineHeight() const;
  // Text width by a fixed advance (7/16 of the font size for ASCII, about a
  // proportional font's average; the full size for every other character),
  // one line per "\n", plus the padding.
  Vector2 CalcSize(const GUIContent& content) const;
};

struct GUISkin {
  GUISkin();
  GUIStyle box;
  GUIStyle button;
  GUIStyle label;
  GUIStyle toggle;
  GUIStyle window;
  GUIStyle scrollView;
};

enum class GuiEventType { MouseDown, MouseUp, MouseDrag, ScrollWheel, Repaint, Layout, Used };

struct GuiEvent {
  GuiEventType type = GuiEventType::Repaint;
  Vector2 mousePosition{0};
  // Drag: movement since the last event; scroll wheel: lines, y down.
  Vector2 delta{0};
};

enum class GuiDrawKind { Box, Label, Button, Toggle, Window, ScrollView };

// One thing a repaint drew. Controls wholly outside their clip are not drawn.
struct GuiDrawCall {
  GuiDrawKind kind = GuiDrawKind::Box;
  Rect rect;  // screen rectangle
  Rect clip;  // the visible part of the screen it was drawn into
  std::string text;
  std::string tooltip;
  std::string style;
  int fontSize = 0;
  Color contentColor{1, 1, 1, 1};
  std::shared_ptr<Texture2D> background;
  bool on = false;      // toggles
  bool hover = false;   // the pointer is over it
  bool active = false;  // pressed and held
  std::optional<int> window;  // the window it belongs to
  Vector2 scrollPosition{0};   // scroll views
  Vector2 contentSize{0};      // scroll views
};

struct GUILayoutOption {
  enum class Type { Width, Height, ExpandWidth, ExpandHeight };
  Type type;
  float value;
};
using GUILayoutOptions = std::initializer_list<GUILayoutOption>;

namespace gui_detail {
struct Pass;
}

class GuiSystem {
 public:
  explicit GuiSystem(Runtime& rt);
  ~GuiSystem();
  GuiSystem(const GuiSystem&) = delete;
  GuiSystem& operator=(const GuiSystem&) = delete;
  int serial() const { return serial_; }

  // The current runtime's GUI; throws std::logic_error without a runtime.
  static GuiSystem& Current();

  using HandlerId = int;
  // Passes run in registration order; a pass added or removed during a frame
  // takes effect from the next event.
  HandlerId AddHandler(std::function<void()> pass);
  void RemoveHandler(HandlerId id);
  size_t HandlerCount() const { return handlers_.size(); }

  // Input for the next frame's passes, after what the raw input state adds.
  void QueueEvent(const GuiEvent& e);
  void Click(Vector2 position);  // press and release
  void Drag(Vector2 from, Vector2 to);
  void Scroll(Vector2 position, Vector2 lines);

  // The GUI phase of a frame: the queued events, then a repaint.
  void RunFrame();
  // One event through every pass, each after its own layout pass; a layout
  // event runs the layout passes only. Nested calls from a pass are refused.
  void RunEvent(const GuiEvent& e);

  // What the last repaint drew, in order.
  const std::vector<GuiDrawCall>& DrawCalls() const { return drawCalls_; }
  int RepaintCount() const { return repaints_; }
  // The tooltip of the control under the pointer in the last repaint.
  const std::string& Tooltip() const { return tooltip_; }
  Vector2 PointerPosition() const { return pointer_; }

  GUISkin& skin() { return skin_; }
  Color contentColor = {1, 1, 1, 1};

 private:
  friend struct gui_detail::Pass;
  friend class GUI;
  friend class GUILayout;
  struct Handler {
    HandlerId id;
    std::function<void()> pass;
    std::shared_ptr<void> layout;  // the layout of its last layout pass
  };
  struct WindowArea {
    int id;
    Rect rect;
  };
  void RunHandler(HandlerId id, const std::function<void()>& fn, GuiEvent& e);
  void EventsFromInput(std::vector<GuiEvent>& out);

  Runtime& rt_;
  int serial_;  // tells this system from a later runtime's
  int hook_ = 0;
  std::vector<Handler> handlers_;
  HandlerId nextId_ = 1;
  std::vector<GuiEvent> queued_;
  std::vector<GuiDrawCall> drawCalls_;
  std::vector<WindowArea> windows_;      // windows of the last repaint, bottom first
  std::vector<WindowArea> windowsNext_;  // gathered by the repaint being run
  int repaints_ = 0;
  std::string tooltip_;
  Vector2 pointer_{0};
  Vector2 lastInputPointer_{0};
  std::uint64_t hot_ = 0;  // the control holding the pointer, 0 for none
  GUISkin skin_;
  gui_detail::Pass* pass_ = nullptr;
};

// Fixed-position controls. Call them only from a GUI pass (std::logic_error
// otherwise).
class GUI {
 public:
  static GUISkin& skin();
  static Color contentColor();
  static void SetContentColor(Color c);
  static const GuiEvent& currentEvent();

  static bool Button(Rect position, const GUIContent& content, const GUIStyle& style);
  static void Label(Rect position, const GUIContent& content, const GUIStyle& style);
  static void Box(Rect position, const GUIContent& content, const GUIStyle& style);
  // A window drawn with the skin's window style; `func` draws its contents
  // in window coordinates and may use automatic layout. Answers the window's
  // rectangle after this event (moved by its drag area).
  static Rect Window(int id, Rect clientRect, const std::function<void(int)>& func, const std::string& title);
  // Inside a window function: dragging in `position` (window coordinates,
  // clipped to the window) moves the window.
  static void DragWindow(Rect position);
};

// Automatic layout: each control takes the next place in its group.
class GUILayout {
 public:
  static GUILayoutOption Width(float w) { return {GUILayoutOption::Type::Width, w}; }
  static GUILayoutOption Height(float h) { return {GUILayoutOption::Type::Height, h}; }
  static GUILayoutOption ExpandWidth(bool on) { return {GUILayoutOption::Type::ExpandWidth, on ? 1.0f : 0.0f}; }
  static GUILayoutOption ExpandHeight(bool on) { return {GUILayoutOption::Type::ExpandHeight, on ? 1.0f : 0.0f}; }

  // A fixed screen area laid out on its own; clips what it holds.
  static void BeginArea(Rect screenRect);
  static void EndArea();
  static void BeginVertical(GUILayoutOptions options = {});
  static void BeginVertical(const GUIStyle& style, GUILayoutOptions options = {});
  static void EndVertical();
  static void BeginHorizontal(GUILayoutOptions options = {});
  static void BeginHorizontal(const GUIStyle& style, GUILayoutOptions options = {});
  static void EndHorizontal();
  // Takes all the room left in its group.
  static void FlexibleSpace();

  static void Label(const GUIContent& content, GUILayoutOptions options = {});
  static void Label(const GUIContent& content, const GUIStyle& style, GUILayoutOptions options = {});
  static bool Button(const GUIContent& content, GUILayoutOptions options = {});
  static bool Toggle(bool value, const GUIContent& content, GUILayoutOptions options = {});
  // A view over a vertical column that may be taller or wider than the view;
  // the scroll wheel over the view moves it. Answers the position clamped to
  // the content.
  static Vector2 BeginScrollView(Vector2 scrollPosition, GUILayoutOptions options = {});
  static void EndScrollView();
};

// A GUI pass of a component: registered while it is enabled.
class GuiHook {
 public:
  GuiHook() = default;
  ~GuiHook() { Remove(); }
  GuiHook(const GuiHook&) = delete;
  GuiHook& operator=(const GuiHook&) = delete;
  void Install(std::function<void()> pass);
  void Remove();
  bool installed() const { return id_ != 0; }

 private:
  GuiSystem::HandlerId id_ = 0;
  int serial_ = 0;
};

}  // namespace platform
