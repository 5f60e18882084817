#include "mvvm/watcher/ChildWatchers.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(OskrelChildWatchers) {
  using namespace Oskrel::MVVM::Watcher;
  using platform::lua::LuaTable;
  // A name (nil: none), or a list of names read to its first nil.
  Class<ChildActiveWatcher>("Oskrel.MVVM.Watcher.ChildActiveWatcher")
      .Method("OnValueChanged", &ChildActiveWatcher::OnValueChanged);
  Class<ChildGroupActiveWatcher>("Oskrel.MVVM.Watcher.ChildGroupActiveWatcher")
      .Method("OnValueChanged", [](ChildGroupActiveWatcher& w, const char* name) { w.OnValueChanged(name); })
      .Method("OnValueChanged", [](ChildGroupActiveWatcher& w, const LuaTable& names) {
        if (names.IsNull()) w.OnValueChanged(static_cast<const char*>(nullptr));
        else w.OnValueChanged(names.ToList<std::string>());
      });
  Class<ChildCountWatcher>("Oskrel.MVVM.Watcher.ChildCountWatcher")
      .Method("OnValueChanged", &ChildCountWatcher::OnValueChanged);
}
