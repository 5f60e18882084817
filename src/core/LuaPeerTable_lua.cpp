#include "core/LuaPeerTable.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(LuaPeerTable) {
  using namespace platform::lua;
  Class<LuaPeerTable>("LuaPeerTable")
      .Method("GetTable", &LuaPeerTable::GetTable)
      .Method("SetTable", &LuaPeerTable::SetTable)
      .Method("IsDisposed", &LuaPeerTable::IsDisposed)
      .Method("Dispose", &LuaPeerTable::Dispose)
      .Method("Set", [](LuaPeerTable& t, const LuaValue& k, const LuaValue& v) { t.Set(k, v); })
      .Method("Get", [](LuaPeerTable& t, const LuaValue& k) { return t.Get<LuaValue>(k); })
      .Method("GetAsPeerTable", [](LuaPeerTable& t, const LuaValue& k) { return t.GetAsPeerTable(k); })
      // nil when no table is held or no function is at the path.
      .Method("Call", [](LuaPeerTable& t, const std::string& path, const std::vector<LuaValue>& args) {
        return t.Call(path, args);
      });

}
