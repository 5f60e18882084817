// The environment as the scripts reach it (Quor.LuaModule.Inst.LuaEnv).
#include "platform/lua/LuaBind.h"
#include "platform/lua/LuaEnv.h"

QUOR_LUA_BINDING(LuaEnv) {
  using platform::lua::LuaEnv;
  Class<LuaEnv>("LuaEnv")
      .Method("DoString", [](LuaEnv& e, const std::string& chunk) { return e.DoString(chunk); })
      .Method("DoString", [](LuaEnv& e, const std::string& chunk, const std::string& name) {
        return e.DoString(chunk, name);
      })
      .Method("Tick", &LuaEnv::Tick)
      .Method("FullGC", &LuaEnv::FullGC)
      .Property("Memory", &LuaEnv::MemoryKB)
      .Property("IsDisposed", &LuaEnv::IsDisposed);
}
