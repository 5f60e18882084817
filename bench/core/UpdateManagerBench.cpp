// 10,000 per-object update callbacks of scripted components through the
// update manager in one frame, beside a bare C loop of lua_pcall on the same
// 10,000 Lua functions.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/LuaBehaviour.h"
#include "core/UpdateManager.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/lua/LuaBind.h"
#include "platform/lua/LuaEnv.h"


namespace {

constexpr int kObjects = 10000;

// Each function updates its own object's state, as a script's Update does.
constexpr const char* kMakeFunctions = R"(
  fns = {}
  for i = 1, ... do
    local state = {t = 0}
    fns[i] = function() state.t = state.t + 1 end
  end
)";

struct Scene10k {
  platform::Runtime rt;
  platform::lua::LuaEnv env;
  std::shared_ptr<Oskrel::UpdateManager> manager;

  Scene10k() {
    env.LoadString(kMakeFunctions).Call(kObjects);
    auto fns = env.GetGlobal<platform::lua::LuaTable>("fns");
    auto objects = env.NewTable();
    for (int i = 1; i <= kObjects; ++i) {
      auto b = platform::GameObject::Create("Scripted")->AddComponent<Oskrel::LuaBehaviour>();
      objects.Set(i, b);
    }
    env.SetGlobal("objects", objects);
    // Registered the way the scripts do it.
    env.DoString("for i, b in ipairs(objects) do b:RegisterCallback('Update', fns[i]) end");
    manager = Oskrel::UpdateManager::Inst();
    if (manager->OnUpdate.Count() != kObjects) throw std::runtime_error("callbacks were not subscribed");
  }
};

void update_manager_10k(benchmark::State& state) {
  Scene10k s;
  for (auto _ : state) s.manager->OnUpdate.Invoke(s.manager.get());
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(update_manager_10k);

void update_manager_10k_baseline(benchmark::State& state) {
  Scene10k s;
  lua_State* L = s.env.State();
  std::vector<int> refs;
  lua_getglobal(L, "fns");
  for (int i = 1; i <= kObjects; ++i) {
    lua_rawgeti(L, -1, i);
    refs.push_back(luaL_ref(L, LUA_REGISTRYINDEX));
  }
  lua_pop(L, 1);
  for (auto _ : state) {
    for (int ref : refs) {
      lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
      if (lua_pcall(L, 0, 0, 0) != LUA_OK) lua_pop(L, 1);
    }
  }
  for (int ref : refs) luaL_unref(L, LUA_REGISTRYINDEX, ref);
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(update_manager_10k_baseline);

}  // namespace

