#include "mvvm/watcher/ColorWatchers.h"
#include "platform/lua/LuaBind.h"

namespace {

using platform::lua::LuaTable;
using platform::lua::LuaValue;

// A colour table has numeric r, g and b and an optional numeric a (1 when
// left out); any other table is refused like a value no overload takes.
platform::Color TableColour(const LuaTable& t, const char* kind) {
  auto channel = [&](const char* name, bool optional, float fallback) {
    LuaValue v = t.Get<LuaValue>(name);
    if (v.IsNil() && optional) return fallback;
    if (!v.Is<int64_t>() && !v.Is<double>())
      throw platform::lua::ScriptError(std::string("invalid arguments to ") + kind + ".OnValueChanged!");
    return static_cast<float>(v.Number());
  };
  if (t.IsNull()) throw platform::lua::ScriptError(std::string("invalid arguments to ") + kind + ".OnValueChanged!");
  return platform::Color{channel("r", false, 0), channel("g", false, 0), channel("b", false, 0), channel("a", true, 1)};
}

}  // namespace

QUOR_LUA_BINDING(OskrelColorWatchers) {
  using namespace Oskrel::MVVM::Watcher;
  // A native colour, a colour table or an HTML text.
  Class<ImageColorWatcher>("Oskrel.MVVM.Watcher.ImageColorWatcher")
      .Method("OnValueChanged", [](ImageColorWatcher& w, const platform::Color& c) { w.OnValueChanged(c); })
      .Method("OnValueChanged",
              [](ImageColorWatcher& w, const LuaTable& t) {
                w.OnValueChanged(TableColour(t, "Oskrel.MVVM.Watcher.ImageColorWatcher"));
              })
      .Method("OnValueChanged", [](ImageColorWatcher& w, const std::string& html) { w.OnValueChanged(html); });
  Class<TextColorWatcher>("Oskrel.MVVM.Watcher.TextColorWatcher")
      .Method("OnValueChanged", [](TextColorWatcher& w, const platform::Color& c) { w.OnValueChanged(c); })
      .Method("OnValueChanged",
              [](TextColorWatcher& w, const LuaTable& t) {
                w.OnValueChanged(TableColour(t, "Oskrel.MVVM.Watcher.TextColorWatcher"));
              })
      .Method("OnValueChanged", [](TextColorWatcher& w, const char* html) { w.OnValueChanged(html); });
  Class<ImageFillAmountWatcher>("Oskrel.MVVM.Watcher.ImageFillAmountWatcher")
      .Method("OnValueChanged", &ImageFillAmountWatcher::OnValueChanged);
}
