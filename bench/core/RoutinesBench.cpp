// 10,000 script routines (util.routine on the shared runner), each waiting
// one frame at a time, stepped 100 frames, against a plain Lua loop
// resuming 10,000 coroutines 100 times.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include "core/CoUtil.h"
#include "platform/Runtime.h"
#include "platform/lua/LuaBind.h"
#include "platform/lua/LuaEnv.h"

namespace {

constexpr int kRoutines = 10000;
constexpr int kFrames = 100;

// Each routine counts its frames into a shared table, as a script's timer does.
constexpr const char* kBody = R"(
  local frames = ...
  counts = {}
  function body(i)
    for f = 1, frames do
      counts[i] = f
      coroutine.yield()
    end
  end
)";

void routines_10k(benchmark::State& state) {
  platform::Runtime rt;
  platform::lua::LuaEnv env;
  env.LoadString(kBody).Call(kFrames);
  env.DoString(R"(
    local util, Start = require "util", CS.Quor.CoUtil.StartCoroutine
    function start(n)
      for i = 1, n do Start(util.routine(body, i)) end
    end
  )");
  auto start = env.GetGlobal<platform::lua::LuaFunction>("start");
  for (auto _ : state) {
    start.Call(kRoutines);  // each runs its first step here
    for (int f = 0; f < kFrames; ++f) rt.Tick(1.0f / 60);
    if (Quor::CoUtil::Count() != 0) {
      state.SkipWithError("routines still running");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kRoutines * kFrames);
}

void routines_10k_baseline(benchmark::State& state) {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  luaL_loadstring(L, kBody);
  lua_pushinteger(L, kFrames);
  lua_call(L, 1, 0);
  luaL_dostring(L, R"(
    local create, resume, status = coroutine.create, coroutine.resume, coroutine.status
    function run(n, frames)
      local cos = {}
      for i = 1, n do
        local co = create(body)
        resume(co, i)
        cos[i] = co
      end
      for f = 1, frames do
        for i = 1, n do
          local co = cos[i]
          if co and status(co) == "suspended" then resume(co) end
        end
      end
    end
  )");
  lua_getglobal(L, "run");
  int fn = lua_gettop(L);
  for (auto _ : state) {
    lua_pushvalue(L, fn);
    lua_pushinteger(L, kRoutines);
    lua_pushinteger(L, kFrames);
    if (lua_pcall(L, 2, 0, 0) != LUA_OK) {
      state.SkipWithError(lua_tostring(L, -1));
      break;
    }
  }
  lua_close(L);
  state.SetItemsProcessed(state.iterations() * kRoutines * kFrames);
}

BENCHMARK(routines_10k)->Unit(benchmark::kMillisecond);
BENCHMARK(routines_10k_baseline)->Unit(benchmark::kMillisecond);

}  // namespace
