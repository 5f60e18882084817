// A Lua view pushing a fill amount into an image through its watcher,
// 1,000,000 times, against a hand-written C function setting the same fill
// through a plain userdata holding the image.
#include <benchmark/benchmark.h>

#include <memory>

#include "mvvm/watcher/ColorWatchers.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/lua/LuaBind.h"
#include "platform/ui/Image.h"

namespace {

using Oskrel::MVVM::Watcher::ImageFillAmountWatcher;
using platform::lua::LuaEnv;
using platform::lua::LuaFunction;

constexpr int kCallsPerChunk = 1000;
constexpr int kChunks = 1000;  // 1,000,000 pushes per run

const char* kPushLoop = "local w = ... for i = 1, 1000 do w:OnValueChanged(i * 0.001) end";

void value_watcher_push(benchmark::State& state) {
  platform::Runtime rt;
  LuaEnv env;
  auto go = platform::GameObject::Create("bar");
  auto image = go->AddComponent<platform::Image>();
  auto w = go->AddComponent<ImageFillAmountWatcher>();
  w->SetTarget(image);
  LuaFunction loop = env.LoadString(kPushLoop);
  for (auto _ : state) loop.Invoke(w);
  state.SetItemsProcessed(state.iterations() * kCallsPerChunk);
  benchmark::DoNotOptimize(image->fillAmount());
}
BENCHMARK(value_watcher_push)->Iterations(kChunks);

int HandOnValueChanged(lua_State* L) {
  auto** image = static_cast<platform::Image**>(luaL_checkudata(L, 1, "hand.FillWatcher"));
  (*image)->SetFillAmount(static_cast<float>(luaL_checknumber(L, 2)));
  return 0;
}

void value_watcher_push_baseline(benchmark::State& state) {
  platform::Runtime rt;
  LuaEnv env;
  auto go = platform::GameObject::Create("bar");
  auto image = go->AddComponent<platform::Image>();
  lua_State* L = env.State();
  luaL_newmetatable(L, "hand.FillWatcher");
  lua_newtable(L);
  lua_pushcfunction(L, HandOnValueChanged);
  lua_setfield(L, -2, "OnValueChanged");
  lua_setfield(L, -2, "__index");
  lua_pop(L, 1);
  luaL_loadstring(L, kPushLoop);
  int loop = luaL_ref(L, LUA_REGISTRYINDEX);
  *static_cast<platform::Image**>(lua_newuserdatauv(L, sizeof(platform::Image*), 0)) = image.get();
  luaL_setmetatable(L, "hand.FillWatcher");
  int ud = luaL_ref(L, LUA_REGISTRYINDEX);
  for (auto _ : state) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, loop);
    lua_rawgeti(L, LUA_REGISTRYINDEX, ud);
    if (lua_pcall(L, 1, 0, 0) != LUA_OK) lua_pop(L, 1);
  }
  state.SetItemsProcessed(state.iterations() * kCallsPerChunk);
  benchmark::DoNotOptimize(image->fillAmount());
}
BENCHMARK(value_watcher_push_baseline)->Iterations(kChunks);

}  // namespace
