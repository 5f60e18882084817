#include "platform/Gui.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Screen.h"
#include "platform/Utf8.h"

namespace platform {

// ---- styles ----

float GUIStyle::LineHeight() const { return std::ceil(static_cast<float>(EffectiveFontSize()) * 1.25f); }

Vector2 GUIStyle::CalcSize(const GUIContent& content) const {
  const float size = static_cast<float>(EffectiveFontSize());
  const std::string& t = content.text;
  float widest = 0, line = 0;
  int lines = 1;
  for (size_t i = 0; i < t.size();) {
    if (t[i] == '\n') {
      widest = std::max(widest, line);
      line = 0;
      ++lines;
      ++i;
      continue;
    }
    const size_t n = Utf8::SequenceLength(t, i);
    const bool ascii = n == 1 && static_cast<unsigned char>(t[i]) < 0x80;
    line += ascii ? size * (7.0f / 16.0f) : size;
    i += n == 0 ? 1 : n;
  }
  widest = std::max(widest, line);
  return {widest + static_cast<float>(padding.horizontal()),
          static_cast<float>(lines) * LineHeight() + static_cast<float>(padding.vertical())};
}

GUISkin::GUISkin() : box("box"), button("button"), label("label"), toggle("toggle"), window("window"), scrollView() {
  box.padding = {4, 4, 4, 4};
  box.margin = {4, 4, 4, 4};
  button.padding = {6, 6, 3, 3};
  button.margin = {4, 4, 4, 4};
  button.stretchWidth = true;
  label.padding = {2, 2, 1, 1};
  label.margin = {4, 4, 4, 4};
  // Room on the left for the check mark.
  toggle.padding = {18, 2, 1, 1};
  toggle.margin = {4, 4, 4, 4};
  toggle.stretchWidth = true;
  window.padding = {8, 8, 22, 8};
}

// ---- layout ----

namespace gui_detail {

namespace {
constexpr float kFlexibleWeight = 10000;
constexpr float kScrollLine = 20;

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}
}  // namespace

struct Entry {
  virtual ~Entry() = default;
  float minW = 0, maxW = 0, minH = 0, maxH = 0;
  float stretchW = 0, stretchH = 0;
  RectOffset margin;
  Rect rect;
  bool detached = false;  // areas and windows place themselves
  virtual void CalcWidth() {}
  virtual void SetHorizontal(float x, float w) {
    rect.x = x;
    rect.width = w;
  }
  virtual void CalcHeight() {}
  virtual void SetVertical(float y, float h) {
    rect.y = y;
    rect.height = h;
  }
  void ApplyOptions(GUILayoutOptions options) {
    for (const auto& o : options) {
      switch (o.type) {
        case GUILayoutOption::Type::Width: minW = maxW = o.value, stretchW = 0; break;
        case GUILayoutOption::Type::Height: minH = maxH = o.value, stretchH = 0; break;
        case GUILayoutOption::Type::ExpandWidth: stretchW = o.value; break;
        case GUILayoutOption::Type::ExpandHeight: stretchH = o.value; break;
      }
    }
  }
};

enum class GroupKind { Root, Plain, Area, Window, Scroll };

struct Group : Entry {
  GroupKind kind = GroupKind::Plain;
  bool vertical = true;
  RectOffset padding;
  std::vector<std::unique_ptr<Entry>> entries;
  size_t cursor = 0;
  bool fixedW = false, fixedH = false, expandW = true;
  std::optional<float> expandH;
  Rect fixedRect;         // areas and windows, in the enclosing space
  Vector2 contentSize{0};  // scroll views
  float cMinW = 0, cMaxW = 0, cMinH = 0, cMaxH = 0;

  void SetOptions(GUILayoutOptions options) {
    for (const auto& o : options) {
      switch (o.type) {
        case GUILayoutOption::Type::Width: fixedW = true, minW = maxW = o.value; break;
        case GUILayoutOption::Type::Height: fixedH = true, minH = maxH = o.value; break;
        case GUILayoutOption::Type::ExpandWidth: expandW = o.value != 0; break;
        case GUILayoutOption::Type::ExpandHeight: expandH = o.value; break;
      }
    }
  }

  template <class F>
  void ForPlaced(F&& f) {
    for (auto& e : entries)
      if (!e->detached) f(*e);
  }

  // Sizes of the children along one axis, padding included.
  void Measure(bool horizontalAxis) {
    const bool along = vertical != horizontalAxis;  // the axis the children follow each other on
    float sumMin = 0, sumMax = 0, maxMin = 0, maxMax = 0, gaps = 0;
    int prevEnd = -1;
    bool anyStretchH = false;
    ForPlaced([&](Entry& e) {
      if (horizontalAxis)
        e.CalcWidth();
      else
        e.CalcHeight();
      const float mn = horizontalAxis ? e.minW : e.minH, mx = horizontalAxis ? e.maxW : e.maxH;
      const int start = horizontalAxis ? e.margin.left : e.margin.top;
      const int end = horizontalAxis ? e.margin.right : e.margin.bottom;
      sumMin += mn;
      sumMax += std::max(mn, mx);
      gaps += static_cast<float>(prevEnd < 0 ? start : std::max(prevEnd, start));
      prevEnd = end;
      maxMin = std::max(maxMin, mn + static_cast<float>(start + end));
      maxMax = std::max(maxMax, std::max(mn, mx) + static_cast<float>(start + end));
      if (e.stretchH > 0) anyStretchH = true;
    });
    if (prevEnd > 0) gaps += static_cast<float>(prevEnd);
    const float pad = static_cast<float>(horizontalAxis ? padding.horizontal() : padding.vertical());
    float mn, mx;
    if (along) {
      mn = sumMin + gaps + pad;
      mx = sumMax + gaps + pad;
    } else {
      mn = maxMin + pad;
      mx = maxMax + pad;
    }
    if (horizontalAxis) {
      cMinW = mn, cMaxW = mx;
    } else {
      cMinH = mn, cMaxH = mx;
      if (!expandH) stretchH = anyStretchH ? 1 : 0;
    }
  }

  // Places the children inside [pos, pos + size) along one axis.
  void Place(bool horizontalAxis, float pos, float size) {
    const bool along = vertical != horizontalAxis;
    const float lead = static_cast<float>(horizontalAxis ? padding.left : padding.top);
    const float inner = size - static_cast<float>(horizontalAxis ? padding.horizontal() : padding.vertical());
    auto start = [&](Entry& e) { return static_cast<float>(horizontalAxis ? e.margin.left : e.margin.top); };
    auto end = [&](Entry& e) { return static_cast<float>(horizontalAxis ? e.margin.right : e.margin.bottom); };
    auto mn = [&](Entry& e) { return horizontalAxis ? e.minW : e.minH; };
    auto mx = [&](Entry& e) { return std::max(mn(e), horizontalAxis ? e.maxW : e.maxH); };
    auto weight = [&](Entry& e) { return horizontalAxis ? e.stretchW : e.stretchH; };
    auto set = [&](Entry& e, float p, float s) {
      if (horizontalAxis)
        e.SetHorizontal(p, s);
      else
        e.SetVertical(p, s);
    };
    if (!along) {
      ForPlaced([&](Entry& e) {
        const float avail = inner - start(e) - end(e);
        const float s = weight(e) > 0 ? std::max(avail, mn(e)) : std::clamp(avail, mn(e), mx(e));
        set(e, pos + lead + start(e), s);
      });
      return;
    }
    float used = 0, totalWeight = 0, prevEnd = -1;
    ForPlaced([&](Entry& e) {
      used += mn(e) + (prevEnd < 0 ? start(e) : std::max(prevEnd, start(e)));
      prevEnd = end(e);
      totalWeight += weight(e);
    });
    if (prevEnd > 0) used += prevEnd;
    const float extra = std::max(0.0f, inner - used);
    float cursorPos = pos + lead;
    prevEnd = -1;
    ForPlaced([&](Entry& e) {
      cursorPos += prevEnd < 0 ? start(e) : std::max(prevEnd, start(e));
      const float s = mn(e) + (totalWeight > 0 ? extra * weight(e) / totalWeight : 0.0f);
      set(e, cursorPos, s);
      cursorPos += s;
      prevEnd = end(e);
    });
  }

  void CalcWidth() override {
    Measure(true);
    if (kind == GroupKind::Scroll) {
      minW = 0;
      maxW = cMinW;
      if (!fixedW) stretchW = expandW ? 1 : 0;
      return;
    }
    if (!fixedW) {
      minW = cMinW;
      maxW = cMaxW;
      stretchW = expandW ? 1 : 0;
    }
  }
  void SetHorizontal(float x, float w) override {
    rect.x = x;
    rect.width = w;
    if (kind != GroupKind::Scroll) Place(true, x, w);
  }
  void CalcHeight() override {
    Measure(false);
    if (kind == GroupKind::Scroll) {
      minH = 0;
      maxH = cMinH;
      stretchH = expandH.value_or(1);
      return;
    }
    if (expandH) stretchH = *expandH;
    if (fixedH) stretchH = 0;
    if (!fixedH) {
      minH = cMinH;
      maxH = cMaxH;
    }
  }
  void SetVertical(float y, float h) override {
    rect.y = y;
    rect.height = h;
    if (kind != GroupKind::Scroll) {
      Place(false, y, h);
      return;
    }
    // The content is a column at least as big as the view, in its own space.
    contentSize = {std::max(rect.width, cMinW), std::max(rect.height, cMinH)};
    Place(true, 0, contentSize.x);
    Place(false, 0, contentSize.y);
  }

  // Areas, windows and the screen: laid out on their own, in local space.
  void LayoutFixed() {
    Measure(true);
    rect = {0, 0, fixedRect.width, fixedRect.height};
    Place(true, 0, fixedRect.width);
    Measure(false);
    Place(false, 0, fixedRect.height);
  }
};

struct Space {
  Vector2 origin{0};
  Rect clip;
  std::optional<int> window;
  Rect* windowRect = nullptr;
};

struct Pass {
  Pass(GuiSystem& s, GuiEvent& e, bool isLayout, Group* rootGroup, int handler)
      : sys(s), event(e), layout(isLayout), root(rootGroup), handlerId(handler) {
    root->cursor = 0;
    stack.push_back(root);
    spaces.push_back({Vector2{0}, root->fixedRect, std::nullopt, nullptr});
  }
  GuiSystem& sys;
  GuiEvent& event;
  bool layout;
  Group* root;
  int handlerId;
  std::vector<Group*> stack;
  std::vector<Space> spaces;
  std::vector<std::unique_ptr<Entry>> scratch;  // stand-ins after a layout mismatch
  std::uint32_t controls = 0;
  bool mismatchLogged = false;
  bool used = false;

  static Pass& Current() {
    GuiSystem& s = GuiSystem::Current();
    if (s.pass_ == nullptr) throw std::logic_error("GUI functions can only be called from a GUI pass");
    return *s.pass_;
  }

  Space& space() { return spaces.back(); }
  Rect ToScreen(const Rect& r) { return {space().origin.x + r.x, space().origin.y + r.y, r.width, r.height}; }

  void Use() {
    event.type = GuiEventType::Used;
    used = true;
  }

  std::optional<int> TopWindowAt(Vector2 p) const {
    for (auto it = sys.windows_.rbegin(); it != sys.windows_.rend(); ++it)
      if (it->rect.Contains(p)) return it->id;
    return std::nullopt;
  }
  // Whether a control of the current space may take the pointer at p.
  bool Reachable(Vector2 p) { return space().clip.Contains(p) && TopWindowAt(p) == space().window; }

  void Mismatch() {
    if (mismatchLogged) return;
    mismatchLogged = true;
    Debug::LogError("GUI: the controls differ between the layout pass and the event pass");
  }

  template <class T>
  T* Add(std::unique_ptr<T> e) {
    T* raw = e.get();
    stack.back()->entries.push_back(std::move(e));
    return raw;
  }
  Entry* Next() {
    Group* g = stack.back();
    if (g->cursor < g->entries.size()) return g->entries[g->cursor++].get();
    Mismatch();
    scratch.push_back(std::make_unique<Entry>());
    return scratch.back().get();
  }
  Group* NextGroup(GroupKind kind) {
    Entry* e = Next();
    auto* g = dynamic_cast<Group*>(e);
    if (g == nullptr || g->kind != kind) {
      Mismatch();
      auto fresh = std::make_unique<Group>();
      fresh->kind = kind;
      g = fresh.get();
      scratch.push_back(std::move(fresh));
    }
    g->cursor = 0;
    return g;
  }
  void Pop(GroupKind kind, const char* what) {
    if (stack.size() < 2 || stack.back()->kind != kind) {
      Debug::LogError(std::string("GUI: ") + what + " without its Begin");
      return;
    }
    stack.pop_back();
  }

  std::uint64_t ControlKey() { return (static_cast<std::uint64_t>(handlerId) << 32) | ++controls; }

  // False when the rectangle is wholly clipped away (nothing recorded).
  bool Record(GuiDrawKind kind, const Rect& r, const GUIContent& content, const GUIStyle& style, bool on = false,
              bool hover = false, bool active = false) {
    if (!Overlaps(r, space().clip)) return false;
    GuiDrawCall c;
    c.kind = kind;
    c.rect = r;
    c.clip = space().clip;
    c.text = content.text;
    c.tooltip = content.tooltip;
    c.style = style.name;
    c.fontSize = style.EffectiveFontSize();
    c.contentColor = sys.contentColor;
    c.background = style.normal.background;
    c.on = on;
    c.hover = hover;
    c.active = active;
    c.window = space().window;
    sys.drawCalls_.push_back(std::move(c));
    return true;
  }

  // A pressable control: true when released over it after pressing it.
  bool Press(GuiDrawKind kind, const Rect& r, const GUIContent& content, const GUIStyle& style, bool on) {
    const std::uint64_t key = ControlKey();
    const Vector2 p = event.mousePosition;
    const bool inside = r.Contains(p) && Reachable(p);
    switch (event.type) {
      case GuiEventType::MouseDown:
        if (inside) {
          sys.hot_ = key;
          Use();
        }
        break;
      case GuiEventType::MouseDrag:
        if (sys.hot_ == key) Use();
        break;
      case GuiEventType::MouseUp:
        if (sys.hot_ == key) {
          sys.hot_ = 0;
          Use();
          return inside;
        }
        break;
      case GuiEventType::Repaint:
        Record(kind, r, content, style, on, inside, sys.hot_ == key);
        if (inside && !content.tooltip.empty()) sys.tooltip_ = content.tooltip;
        break;
      default: break;
    }
    return false;
  }

  // A leaf of automatic layout: its rectangle on screen (zero while laying out).
  std::optional<Rect> Leaf(const GUIStyle& style, const GUIContent& content, GUILayoutOptions options) {
    if (layout) {
      auto e = std::make_unique<Entry>();
      const Vector2 size = style.CalcSize(content);
      e->minW = e->maxW = size.x;
      e->minH = e->maxH = size.y;
      e->stretchW = style.stretchWidth ? 1 : 0;
      e->stretchH = style.stretchHeight ? 1 : 0;
      e->margin = style.margin;
      e->ApplyOptions(options);
      Add(std::move(e));
      return std::nullopt;
    }
    return ToScreen(Next()->rect);
  }

  void BeginGroup(bool vertical, const GUIStyle* style, GUILayoutOptions options) {
    Group* g;
    if (layout) {
      auto fresh = std::make_unique<Group>();
      fresh->vertical = vertical;
      if (style) {
        fresh->padding = style->padding;
        fresh->margin = style->margin;
      }
      fresh->SetOptions(options);
      g = Add(std::move(fresh));
    } else {
      g = NextGroup(GroupKind::Plain);
      if (event.type == GuiEventType::Repaint && style && !style->name.empty())
        Record(GuiDrawKind::Box, ToScreen(g->rect), {}, *style);
    }
    stack.push_back(g);
  }
};

}  // namespace gui_detail

using gui_detail::Group;
using gui_detail::GroupKind;
using gui_detail::Pass;

// ---- the system ----

namespace {
std::atomic<int> g_nextSystemSerial{1};
}

GuiSystem::GuiSystem(Runtime& rt) : rt_(rt), serial_(g_nextSystemSerial++) {
  hook_ = rt_.AddPhaseHook(Phase::Gui, [this] { RunFrame(); });
}

GuiSystem::~GuiSystem() { rt_.RemoveHook(hook_); }

GuiSystem& GuiSystem::Current() { return Runtime::Current().Gui(); }

GuiSystem::HandlerId GuiSystem::AddHandler(std::function<void()> pass) {
  const HandlerId id = nextId_++;
  handlers_.push_back({id, std::move(pass), nullptr});
  return id;
}

void GuiSystem::RemoveHandler(HandlerId id) {
  handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [id](const Handler& h) { return h.id == id; }),
                  handlers_.end());
  if ((hot_ >> 32) == static_cast<std::uint64_t>(id)) hot_ = 0;
}

void GuiSystem::QueueEvent(const GuiEvent& e) { queued_.push_back(e); }

void GuiSystem::Click(Vector2 position) {
  QueueEvent({GuiEventType::MouseDown, position, {0, 0}});
  QueueEvent({GuiEventType::MouseUp, position, {0, 0}});
}

void GuiSystem::Drag(Vector2 from, Vector2 to) {
  QueueEvent({GuiEventType::MouseDown, from, {0, 0}});
  QueueEvent({GuiEventType::MouseDrag, to, to - from});
  QueueEvent({GuiEventType::MouseUp, to, {0, 0}});
}

void GuiSystem::Scroll(Vector2 position, Vector2 lines) { QueueEvent({GuiEventType::ScrollWheel, position, lines}); }

void GuiSystem::EventsFromInput(std::vector<GuiEvent>& out) {
  const Vector3 mp = Input::mousePosition();
  const Vector2 p{mp.x, static_cast<float>(Screen::height()) - mp.y};
  if (Input::GetMouseButtonDown(0))
    out.push_back({GuiEventType::MouseDown, p, {0, 0}});
  else if (Input::GetMouseButton(0) && p != lastInputPointer_)
    out.push_back({GuiEventType::MouseDrag, p, p - lastInputPointer_});
  if (Input::GetMouseButtonUp(0)) out.push_back({GuiEventType::MouseUp, p, {0, 0}});
  const float wheel = Input::GetAxis(Input::kScrollWheelAxis);
  if (wheel != 0 && !std::isnan(wheel)) out.push_back({GuiEventType::ScrollWheel, p, {0, -wheel * 3}});
  lastInputPointer_ = p;
}

void GuiSystem::RunFrame() {
  std::vector<GuiEvent> events;
  EventsFromInput(events);
  events.insert(events.end(), queued_.begin(), queued_.end());
  queued_.clear();
  for (const auto& e : events) RunEvent(e);
  RunEvent({GuiEventType::Repaint, pointer_, {0, 0}});
}

void GuiSystem::RunEvent(const GuiEvent& event) {
  if (pass_ != nullptr) {
    Debug::LogError("GUI: a pass cannot run another GUI event");
    return;
  }
  GuiEvent e = event;
  if (e.type == GuiEventType::Repaint) {
    e.mousePosition = pointer_;
    drawCalls_.clear();
    windowsNext_.clear();
    tooltip_.clear();
  } else if (e.type != GuiEventType::Layout) {
    pointer_ = e.mousePosition;
  }
  std::vector<std::pair<HandlerId, std::function<void()>>> snapshot;
  snapshot.reserve(handlers_.size());
  for (const auto& h : handlers_) snapshot.emplace_back(h.id, h.pass);
  for (auto& [id, fn] : snapshot) {
    const HandlerId hid = id;
    if (std::none_of(handlers_.begin(), handlers_.end(), [hid](const Handler& h) { return h.id == hid; })) continue;
    RunHandler(id, fn, e);
    if (e.type == GuiEventType::Used) break;
  }
  if (event.type == GuiEventType::Repaint) {
    windows_ = windowsNext_;
    ++repaints_;
  }
}

void GuiSystem::RunHandler(HandlerId id, const std::function<void()>& fn, GuiEvent& e) {
  struct Guard {
    GuiSystem& s;
    ~Guard() { s.pass_ = nullptr; }
  };
  auto run = [&](Pass& p) {
    Guard guard{*this};
    pass_ = &p;
    try {
      fn();
      if (p.stack.size() != 1) Debug::LogError("GUI: a layout group was left open at the end of a pass");
    } catch (const std::exception& ex) {
      Debug::LogError(std::string("GUI pass failed: ") + ex.what());
    }
  };
  auto root = std::make_shared<Group>();
  root->kind = GroupKind::Root;
  root->fixedRect = {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  GuiEvent layoutEvent{GuiEventType::Layout, e.mousePosition, {0, 0}};
  {
    Pass p(*this, layoutEvent, true, root.get(), id);
    run(p);
  }
  root->LayoutFixed();
  for (auto& h : handlers_)
    if (h.id == id) h.layout = root;
  if (e.type == GuiEventType::Layout) return;
  Pass p(*this, e, false, root.get(), id);
  run(p);
}

// ---- fixed-position controls ----

GUISkin& GUI::skin() { return GuiSystem::Current().skin_; }
Color GUI::contentColor() { return GuiSystem::Current().contentColor; }
void GUI::SetContentColor(Color c) { GuiSystem::Current().contentColor = c; }
const GuiEvent& GUI::currentEvent() { return Pass::Current().event; }

bool GUI::Button(Rect position, const GUIContent& content, const GUIStyle& style) {
  Pass& p = Pass::Current();
  if (p.layout) return false;
  return p.Press(GuiDrawKind::Button, p.ToScreen(position), content, style, false);
}

void GUI::Label(Rect position, const GUIContent& content, const GUIStyle& style) {
  Pass& p = Pass::Current();
  if (p.event.type == GuiEventType::Repaint) p.Record(GuiDrawKind::Label, p.ToScreen(position), content, style);
}

void GUI::Box(Rect position, const GUIContent& content, const GUIStyle& style) {
  Pass& p = Pass::Current();
  if (p.event.type == GuiEventType::Repaint) p.Record(GuiDrawKind::Box, p.ToScreen(position), content, style);
}

Rect GUI::Window(int id, Rect clientRect, const std::function<void(int)>& func, const std::string& title) {
  Pass& p = Pass::Current();
  GuiSystem& sys = p.sys;
  Rect current = clientRect;
  Group* g;
  if (p.layout) {
    auto fresh = std::make_unique<Group>();
    fresh->kind = GroupKind::Window;
    fresh->detached = true;
    fresh->fixedRect = clientRect;
    fresh->padding = sys.skin_.window.padding;
    g = p.Add(std::move(fresh));
  } else {
    g = p.NextGroup(GroupKind::Window);
  }
  const Rect screen = p.ToScreen(clientRect);
  if (p.event.type == GuiEventType::Repaint) {
    if (p.Record(GuiDrawKind::Window, screen, GUIContent(title), sys.skin_.window)) sys.drawCalls_.back().window = id;
    sys.windowsNext_.push_back({id, gui_detail::Intersect(screen, p.space().clip)});
  }
  const bool pressHere = p.event.type == GuiEventType::MouseDown && screen.Contains(p.event.mousePosition) &&
                         p.space().clip.Contains(p.event.mousePosition) &&
                         p.TopWindowAt(p.event.mousePosition) == std::optional<int>(id);
  p.stack.push_back(g);
  p.spaces.push_back({{screen.x, screen.y}, gui_detail::Intersect(screen, p.space().clip), id, &current});
  struct Restore {
    Pass& p;
    size_t stack, spaces;
    ~Restore() {
      p.stack.resize(stack);
      p.spaces.resize(spaces);
    }
  } restore{p, p.stack.size() - 1, p.spaces.size() - 1};
  func(id);
  if (p.stack.back() != g) Debug::LogError("GUI: a layout group was left open in a window");
  if (p.layout) g->LayoutFixed();
  // A press on the window itself goes no further down.
  if (pressHere && p.event.type == GuiEventType::MouseDown) p.Use();
  return current;
}

void GUI::DragWindow(Rect position) {
  Pass& p = Pass::Current();
  gui_detail::Space& s = p.space();
  if (!s.window || s.windowRect == nullptr) {
    Debug::LogError("GUI: DragWindow outside a window");
    return;
  }
  if (p.layout) return;
  const std::uint64_t key =
      (static_cast<std::uint64_t>(p.handlerId) << 32) | 0x80000000u | (static_cast<std::uint32_t>(*s.window) & 0x7fffffffu);
  const Rect area = gui_detail::Intersect(p.ToScreen(position), s.clip);
  const Vector2 m = p.event.mousePosition;
  switch (p.event.type) {
    case GuiEventType::MouseDown:
      if (area.Contains(m) && p.Reachable(m)) {
        p.sys.hot_ = key;
        p.Use();
      }
      break;
    case GuiEventType::MouseDrag:
      if (p.sys.hot_ == key) {
        s.windowRect->x += p.event.delta.x;
        s.windowRect->y += p.event.delta.y;
        p.Use();
      }
      break;
    case GuiEventType::MouseUp:
      if (p.sys.hot_ == key) {
        p.sys.hot_ = 0;
        p.Use();
      }
      break;
    default: break;
  }
}

// ---- automatic layout ----

void GUILayout::BeginArea(Rect screenRect) {
  Pass& p = Pass::Current();
  Group* g;
  if (p.layout) {
    auto fresh = std::make_unique<Group>();
    fresh->kind = GroupKind::Area;
    fresh->detached = true;
    fresh->fixedRect = screenRect;
    g = p.Add(std::move(fresh));
  } else {
    g = p.NextGroup(GroupKind::Area);
  }
  const Rect screen = p.ToScreen(screenRect);
  p.stack.push_back(g);
  p.spaces.push_back({{screen.x, screen.y}, gui_detail::Intersect(screen, p.space().clip), p.space().window,
                      p.space().windowRect});
}

void GUILayout::EndArea() {
  Pass& p = Pass::Current();
  if (p.stack.size() < 2 || p.stack.back()->kind != GroupKind::Area) {
    Debug::LogError("GUI: EndArea without its Begin");
    return;
  }
  if (p.layout) p.stack.back()->LayoutFixed();
  p.stack.pop_back();
  p.spaces.pop_back();
}

void GUILayout::BeginVertical(GUILayoutOptions options) { Pass::Current().BeginGroup(true, nullptr, options); }
void GUILayout::BeginVertical(const GUIStyle& style, GUILayoutOptions options) {
  Pass::Current().BeginGroup(true, &style, options);
}
void GUILayout::EndVertical() { Pass::Current().Pop(GroupKind::Plain, "EndVertical"); }
void GUILayout::BeginHorizontal(GUILayoutOptions options) { Pass::Current().BeginGroup(false, nullptr, options); }
void GUILayout::BeginHorizontal(const GUIStyle& style, GUILayoutOptions options) {
  Pass::Current().BeginGroup(false, &style, options);
}
void GUILayout::EndHorizontal() { Pass::Current().Pop(GroupKind::Plain, "EndHorizontal"); }

void GUILayout::FlexibleSpace() {
  Pass& p = Pass::Current();
  if (!p.layout) {
    p.Next();
    return;
  }
  auto e = std::make_unique<gui_detail::Entry>();
  if (p.stack.back()->vertical)
    e->stretchH = gui_detail::kFlexibleWeight;
  else
    e->stretchW = gui_detail::kFlexibleWeight;
  p.Add(std::move(e));
}

void GUILayout::Label(const GUIContent& content, GUILayoutOptions options) {
  Label(content, GuiSystem::Current().skin_.label, options);
}

void GUILayout::Label(const GUIContent& content, const GUIStyle& style, GUILayoutOptions options) {
  Pass& p = Pass::Current();
  auto r = p.Leaf(style, content, options);
  if (r && p.event.type == GuiEventType::Repaint) p.Record(GuiDrawKind::Label, *r, content, style);
}

bool GUILayout::Button(const GUIContent& content, GUILayoutOptions options) {
  Pass& p = Pass::Current();
  const GUIStyle& style = p.sys.skin_.button;
  auto r = p.Leaf(style, content, options);
  return r && p.Press(GuiDrawKind::Button, *r, content, style, false);
}

bool GUILayout::Toggle(bool value, const GUIContent& content, GUILayoutOptions options) {
  Pass& p = Pass::Current();
  const GUIStyle& style = p.sys.skin_.toggle;
  auto r = p.Leaf(style, content, options);
  if (r && p.Press(GuiDrawKind::Toggle, *r, content, style, value)) return !value;
  return value;
}

Vector2 GUILayout::BeginScrollView(Vector2 scrollPosition, GUILayoutOptions options) {
  Pass& p = Pass::Current();
  Group* g;
  if (p.layout) {
    auto fresh = std::make_unique<Group>();
    fresh->kind = GroupKind::Scroll;
    fresh->padding = p.sys.skin_.scrollView.padding;
    fresh->SetOptions(options);
    g = p.Add(std::move(fresh));
    p.stack.push_back(g);
    const gui_detail::Space same = p.space();
    p.spaces.push_back(same);
    return scrollPosition;
  }
  g = p.NextGroup(GroupKind::Scroll);
  const Rect view = p.ToScreen(g->rect);
  const Vector2 room{std::max(0.0f, g->contentSize.x - view.width), std::max(0.0f, g->contentSize.y - view.height)};
  Vector2 pos = scrollPosition;
  if (p.event.type == GuiEventType::ScrollWheel && view.Contains(p.event.mousePosition) &&
      p.Reachable(p.event.mousePosition)) {
    pos += p.event.delta * gui_detail::kScrollLine;
    p.Use();
  }
  pos.x = std::isnan(pos.x) ? 0 : std::clamp(pos.x, 0.0f, room.x);
  pos.y = std::isnan(pos.y) ? 0 : std::clamp(pos.y, 0.0f, room.y);
  if (p.event.type == GuiEventType::Repaint && p.Record(GuiDrawKind::ScrollView, view, {}, p.sys.skin_.scrollView)) {
    p.sys.drawCalls_.back().scrollPosition = pos;
    p.sys.drawCalls_.back().contentSize = g->contentSize;
  }
  p.stack.push_back(g);
  p.spaces.push_back({{view.x - pos.x, view.y - pos.y}, gui_detail::Intersect(view, p.space().clip), p.space().window,
                      p.space().windowRect});
  return pos;
}

void GUILayout::EndScrollView() {
  Pass& p = Pass::Current();
  if (p.stack.size() < 2 || p.stack.back()->kind != GroupKind::Scroll) {
    Debug::LogError("GUI: EndScrollView without its Begin");
    return;
  }
  p.stack.pop_back();
  p.spaces.pop_back();
}

// ---- hooks ----

void GuiHook::Install(std::function<void()> pass) {
  Remove();
  Runtime* rt = Runtime::CurrentOrNull();
  if (rt == nullptr) return;
  serial_ = rt->Gui().serial();
  id_ = rt->Gui().AddHandler(std::move(pass));
}

void GuiHook::Remove() {
  if (id_ == 0) return;
  Runtime* rt = Runtime::CurrentOrNull();
  if (rt != nullptr && rt->Gui().serial() == serial_) rt->Gui().RemoveHandler(id_);
  id_ = 0;
}

}  // namespace platform
