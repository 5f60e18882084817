#include "mvvm/watcher/LuaBehaviourWatcher.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(OskrelLuaBehaviourWatcher) {
  using Oskrel::MVVM::Watcher::LuaBehaviourWatcher;
  using platform::lua::LuaTable;
  using platform::lua::LuaValue;
  // A number reaches the script as an integer; nil as nil.
  Class<LuaBehaviourWatcher>("Oskrel.MVVM.Watcher.LuaBehaviourWatcher")
      .Method("OnValueChanged", [](LuaBehaviourWatcher& w, bool v) { w.OnValueChanged(LuaValue(v)); })
      .Method("OnValueChanged", [](LuaBehaviourWatcher& w, int v) { w.OnValueChanged(LuaValue(v)); })
      .Method("OnValueChanged",
              [](LuaBehaviourWatcher& w, const char* v) { w.OnValueChanged(v ? LuaValue(std::string(v)) : LuaValue()); })
      .Method("OnValueChanged", [](LuaBehaviourWatcher& w, const LuaTable& t) {
        w.OnValueChanged(t.IsNull() ? LuaValue() : LuaValue(t));
      });
}
