#pragma once
// One Lua state with the extension set and lua-cjson, and a way to time a
// prepared Lua function. A state may hold 1 MiB of live data, as a running
// game does, so each collection cycle has that much to mark, and may run the
// host's collector settings (a new cycle as soon as the previous one ends).

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "extlibs/ExtLibs.h"

namespace extlibs::bench {

class BenchLua {
 public:
  explicit BenchLua(bool liveData = false, bool hostCollector = false) : L(luaL_newstate()) {
    luaL_openlibs(L);
    luaopen_extlibs(L);
    lua_getglobal(L, "package");
    lua_pushliteral(L, QUOR_CJSON_MODULE);
    lua_setfield(L, -2, "cpath");
    lua_pop(L, 1);
    if (hostCollector) {
      lua_gc(L, LUA_GCSETSTEPMUL, 1023);
      lua_gc(L, LUA_GCSETPAUSE, 100);
    }
    if (liveData) {
      Run(R"lua(
        local base = collectgarbage "count"
        live_data = {}
        local i = 0
        while collectgarbage "count" - base < 1024 do
          i = i + 1
          live_data[i] = {id = i, name = "entry" .. i, values = {i, i * 2, i * 3}}
        end
      )lua");
    }
  }
  ~BenchLua() { lua_close(L); }

  void Run(const std::string& code) {
    if (luaL_dostring(L, code.c_str()) != LUA_OK) throw std::runtime_error(lua_tostring(L, -1));
  }

  // Times calls of the global function `name`; a failing call ends the run.
  void Time(benchmark::State& state, const char* name) {
    lua_getglobal(L, name);
    int fn = lua_gettop(L);
    for (auto _ : state) {
      lua_pushvalue(L, fn);
      if (lua_pcall(L, 0, 0, 0) != LUA_OK) {
        state.SkipWithError(lua_tostring(L, -1));
        lua_pop(L, 1);
        break;
      }
    }
    lua_settop(L, fn - 1);
  }

  lua_State* const L;
};

}  // namespace extlibs::bench
