#include "locale/LuaFormatArgs.h"
#include "mvvm/watcher/LocalizedWatchers.h"
#include "platform/lua/LuaBind.h"

namespace {
using Oskrel::Locale::ToFormatArg;
using Oskrel::Locale::ToFormatArgs;
using platform::lua::LuaTable;
using platform::lua::LuaValue;
}  // namespace

QUOR_LUA_BINDING(OskrelLocalizedWatchers) {
  using namespace Oskrel::MVVM::Watcher;
  // A table is the list form; a text (or nil) the key alone.
  Class<LocalizedTextWatcher>("Oskrel.MVVM.Watcher.LocalizedTextWatcher")
      .Method("OnValueChanged", [](LocalizedTextWatcher& w, const std::string& key) { w.OnValueChanged(key); })
      .Method("OnValueChanged", [](LocalizedTextWatcher& w, const LuaTable& list) {
        if (list.IsNull()) w.OnValueChanged(std::string());
        else w.OnValueChanged(ToFormatArgs(list));
      });
  // A number is its integer; a text or nil one argument; a table all of its elements.
  Class<LocalizedTextArgsWatcher>("Oskrel.MVVM.Watcher.LocalizedTextArgsWatcher")
      .Method("OnValueChanged", [](LocalizedTextArgsWatcher& w, std::int64_t n) {
        w.OnValueChanged(Oskrel::Locale::FormatArg(n));
      })
      .Method("OnValueChanged", [](LocalizedTextArgsWatcher& w, const LuaValue& v) {
        if (auto* t = v.If<LuaTable>()) w.OnValueChanged(ToFormatArgs(*t));
        else w.OnValueChanged(ToFormatArg(v));
      });
  Class<LocalizedImageWatcher>("Oskrel.MVVM.Watcher.LocalizedImageWatcher")
      .Method("OnValueChanged", &LocalizedImageWatcher::OnValueChanged);
  Class<LocalizedPriceWatcher>("Oskrel.MVVM.Watcher.LocalizedPriceWatcher")
      .Method("OnValueChanged", &LocalizedPriceWatcher::OnValueChanged);
}
