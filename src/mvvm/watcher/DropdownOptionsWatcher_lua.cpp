#include "mvvm/watcher/DropdownOptionsWatcher.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(OskrelDropdownOptionsWatcher) {
  using Oskrel::MVVM::Watcher::DropdownOptionsWatcher;
  // A list of texts read to its first nil; nil empties the options.
  Class<DropdownOptionsWatcher>("Oskrel.MVVM.Watcher.DropdownOptionsWatcher")
      .Method("OnValueChanged", [](DropdownOptionsWatcher& w, const platform::lua::LuaTable& texts) {
        if (texts.IsNull()) {
          w.OnValueChanged(nullptr);
        } else {
          auto list = texts.ToList<std::string>();
          w.OnValueChanged(&list);
        }
      });
}
