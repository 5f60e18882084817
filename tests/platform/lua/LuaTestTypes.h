/*
 * Supplies native types whose effects a test can read back after a call from script. Widget,
 * Button and FancyButton form an inheritance chain for checking type lookup and upcasts. Other
 * classes store or return a simple trace of what arrived, covering overloads, out parameters,
 * statics, containers, optionals and callbacks. ListView calls back through IDataSource, so
 * control can pass from script to native code and into script again. Static members and the Facade
 * instance last for the whole process, so their values carry over between tests.
 */
#pragma once
// Small native classes the binding tests register.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Delegate.h"
#include "platform/lua/LuaValue.h"

namespace luatest {

class Widget : public platform::Object {
  QUOR_OBJECT(luatest::Widget, "Test.Widget", platform::Object)
 public:
  explicit Widget(std::string name = "w") : Object(std::move(name)) {}
  int value = 0;
  // The value is stored before the event fires, so a handler that calls GetValue sees the new one.
  // The event fires even if the value is unchanged, whereas writing the field directly fires
  // nothing.
  void SetValue(int v) {
    value = v;
    OnChanged.Invoke(v);
  }
  int GetValue() const { return value; }
  platform::Event<void(int)> OnChanged;
};

class Button : public Widget {
  QUOR_OBJECT(luatest::Button, "Test.Button", luatest::Widget)
 public:
  using Widget::Widget;
  int clicks = 0;
  void Click() { ++clicks; }
  // Hides Widget's member of the same name.
  std::string Describe() const { return "button"; }
};

// Not registered: reaches Lua with Button's metatable.
class FancyButton : public Button {
  QUOR_OBJECT(luatest::FancyButton, "Test.FancyButton", luatest::Button)
 public:
  using Button::Button;
};

// The gap keeps a value distinct from its position: Run is second but converts to 5.
enum class Mode { Idle = 0, Run = 5 };

// Records which overload a call reached.
class Overloads {
 public:
  // Overwritten by each call, so read it before making the next one.
  std::string last;
  void TakeBool(bool v) { last = std::string("bool:") + (v ? "true" : "false"); }
  void TakeInt(int v) { last = "int:" + std::to_string(v); }
  // std::to_string prints six decimals, so 0.5 is recorded as "float:0.500000".
  void TakeFloat(float v) { last = "float:" + std::to_string(v); }
  void TakeText(const std::string& v) { last = "text:" + v; }
  void TakeTable(const platform::lua::LuaTable& t) { last = t.IsNull() ? "table:null" : "table"; }
  void TakeColor(const platform::Color& c) { last = "color:" + std::to_string(c.g) + "/" + std::to_string(c.a); }
  void TakeWidget(const std::shared_ptr<Widget>& w) { last = w ? "widget:" + w->Name() : "widget:null"; }
  void TakeButton(Button* b) { last = b ? "button:" + b->Name() : "button:null"; }
  void TakeFunction(const platform::Delegate<void()>& f) { last = f ? "function" : "function:null"; }
  void TakeVector3(const platform::Vector3& v) { last = "v3:" + std::to_string(v.x); }
  void TakeVector2(const platform::Vector2& v) { last = "v2:" + std::to_string(v.x); }
};

// Only a number and a text overload, like a text watcher.
class TextWatcher {
 public:
  std::string shown;
  void SetNumber(int v) { shown = std::to_string(v); }
  void SetText(const std::string& v) { shown = v; }
};

class Store {
 public:
  std::map<std::string, int> values{{"a", 7}};
  std::string GetPlayerData(const std::string& key, const std::string& def) const {
    return key == "name" ? std::string("ann") : def;
  }
  // On a miss, out keeps whatever the caller put there; for "a" it becomes 7.
  bool TryGetValue(const std::string& key, int& out) const {
    auto it = values.find(key);
    if (it == values.end()) return false;
    out = it->second;
    return true;
  }
  // Both vectors are in/out.
  bool Swap(platform::Vector3& a, platform::Vector3& b) const {
    std::swap(a, b);
    return true;
  }
  // Not inline, so code that uses it needs one definition in a single source file; label below
  // carries its own.
  static int counter;
  static int Twice(int v) { return v * 2; }
  static inline std::string label = "start";
};

// A plain singleton, not an engine object.
class Facade {
 public:
  // Built on the first call and returned by reference, so every caller shares one pings total.
  static Facade& Inst() {
    static Facade f;
    return f;
  }
  int pings = 0;
  // Returns the running total: from zero, Ping(2) then Ping(3) give 2 and 5.
  int Ping(int n) { return pings += n; }
};

// A native interface a Lua table can implement.
class IDataSource {
 public:
  virtual ~IDataSource() = default;
  virtual void OnInitialized() = 0;
  virtual bool SetupNode(int index) = 0;
};

class ListView {
 public:
  std::shared_ptr<IDataSource> source;
  void SetSource(std::shared_ptr<IDataSource> s) { source = std::move(s); }
  // Indices run from 1 to n inclusive, as in Lua. With n = 3 and a source that accepts 1 and 3,
  // the result is 2. OnInitialized runs on each refresh, even when n is zero.
  int Refresh(int n) {
    if (!source) throw std::runtime_error("no data source");
    source->OnInitialized();
    int ok = 0;
    for (int i = 1; i <= n; ++i) ok += source->SetupNode(i) ? 1 : 0;
    return ok;
  }
};

// Signatures host classes commonly use.
class Kitchen {
 public:
  std::string title = "k";
  platform::Delegate<void(int)> onStep;
  const std::string& Title() const { return title; }
  std::shared_ptr<Button> MakeButton(const std::string& n) { return std::make_shared<Button>(n); }
  // The second element is a Button held as a Widget, so its real type shows only at run time.
  std::vector<std::shared_ptr<Widget>> Widgets() { return {std::make_shared<Widget>("a"), std::make_shared<Button>("b")}; }
  size_t Join(const std::vector<std::string>& parts) const { return parts.size(); }
  std::string Lookup(const std::map<std::string, std::string>& m, const std::string& k) const {
    auto it = m.find(k);
    return it == m.end() ? "" : it->second;
  }
  int OrDefault(std::optional<int> v) const { return v.value_or(-1); }
  // The cast drops the fraction: Wide(10, 3, 2.9) gives 10 + 3 + 2 = 15.
  int64_t Wide(int64_t v, uint8_t b, double d) const { return v + b + static_cast<int64_t>(d); }
  bool IsObject(platform::Object* o) const { return o != nullptr; }
  // Counts up to the first zero byte, and null counts as zero.
  size_t Len(const char* s) const { return s ? std::string(s).size() : 0; }
  std::optional<std::string> Maybe(bool yes) const { return yes ? std::optional<std::string>("yes") : std::nullopt; }
  Mode GetMode() const { return Mode::Run; }
  // The predicate is called without an emptiness check, unlike onStep in Step.
  int Ask(const platform::Delegate<bool(int)>& pred) const { return pred(4) ? 1 : 0; }
  void Each(const std::function<void(std::string, std::string)>& f) const { f("k", "v"); }
  void Step(int n) { if (onStep) onStep(n); }
};

// Counts live instances, to see that unwinding destroyed what it held.
struct Tracked {
  static inline int live = 0;
  Tracked() { ++live; }
  // Declaring the copy constructor suppresses the implicit move, so moving a Tracked also lands
  // here and the count stays balanced.
  Tracked(const Tracked&) { ++live; }
  ~Tracked() { --live; }
};

// Reports what a trailing VarArgs reads, statically and as a method.
struct RestProbe {
  std::string tag = "probe";
};

}  // namespace luatest
