// The binding layer's hot paths against hand-written Lua C API code doing the
// same work in the same state.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/Transform.h"
#include "platform/lua/LuaBind.h"

using namespace platform;
using namespace platform::lua;

namespace {

class Probe : public Object {
  QUOR_OBJECT(Probe, "Bench.Probe", platform::Object)
};

}  // namespace

QUOR_LUA_BINDING(BenchTypes) {
  Class<Transform>("Engine.Transform").Method("SetPosition", &Transform::SetPosition);
  Class<Probe>("Bench.Probe");
}

namespace {

constexpr int kCallsPerChunk = 1000;

// ---- a global function with no arguments, called every frame ----

void lua_global_call(benchmark::State& state) {
  LuaEnv env;
  env.DoString("n = 0 function GlobalUpdate() n = n + 1 end");
  auto update = env.GetGlobal<Delegate<void()>>("GlobalUpdate");
  for (auto _ : state) update();
}
BENCHMARK(lua_global_call);

void lua_global_call_baseline(benchmark::State& state) {
  LuaEnv env;
  env.DoString("n = 0 function GlobalUpdate() n = n + 1 end");
  lua_State* L = env.State();
  for (auto _ : state) {
    lua_getglobal(L, "GlobalUpdate");
    if (lua_pcall(L, 0, 0, 0) != LUA_OK) lua_pop(L, 1);
  }
}
BENCHMARK(lua_global_call_baseline);

// ---- Lua setting a transform's position through a bound method ----

const char* kSetLoop = "local t, v = ... for i = 1, 1000 do t:SetPosition(v) end";

void lua_bound_method(benchmark::State& state) {
  Runtime rt;
  LuaEnv env;
  auto go = GameObject::Create("bench");
  std::shared_ptr<Transform> t = go->transform();
  LuaFunction loop = env.LoadString(kSetLoop);
  for (auto _ : state) loop.Invoke(t, Vector3(1, 2, 3));
  state.SetItemsProcessed(state.iterations() * kCallsPerChunk);
  benchmark::DoNotOptimize(t->position());
}
BENCHMARK(lua_bound_method);

// The same call written by hand: a full userdata holding the pointer, a
// metatable whose __index table holds one C function reading a 3-float
// userdata.
struct HandVec {
  float x, y, z;
};

int HandSetPosition(lua_State* L) {
  auto** t = static_cast<Transform**>(luaL_checkudata(L, 1, "hand.Transform"));
  auto* v = static_cast<HandVec*>(luaL_checkudata(L, 2, "hand.Vector3"));
  (*t)->SetPosition(Vector3(v->x, v->y, v->z));
  return 0;
}

void lua_bound_method_baseline(benchmark::State& state) {
  Runtime rt;
  LuaEnv env;
  auto go = GameObject::Create("bench");
  std::shared_ptr<Transform> t = go->transform();
  lua_State* L = env.State();
  luaL_newmetatable(L, "hand.Vector3");
  lua_pop(L, 1);
  luaL_newmetatable(L, "hand.Transform");
  lua_newtable(L);
  lua_pushcfunction(L, HandSetPosition);
  lua_setfield(L, -2, "SetPosition");
  lua_setfield(L, -2, "__index");
  lua_pop(L, 1);
  luaL_loadstring(L, kSetLoop);
  int loop = luaL_ref(L, LUA_REGISTRYINDEX);
  for (auto _ : state) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, loop);
    *static_cast<Transform**>(lua_newuserdatauv(L, sizeof(Transform*), 0)) = t.get();
    luaL_setmetatable(L, "hand.Transform");
    *static_cast<HandVec*>(lua_newuserdatauv(L, sizeof(HandVec), 0)) = HandVec{1, 2, 3};
    luaL_setmetatable(L, "hand.Vector3");
    if (lua_pcall(L, 2, 0, 0) != LUA_OK) lua_pop(L, 1);
  }
  state.SetItemsProcessed(state.iterations() * kCallsPerChunk);
  benchmark::DoNotOptimize(t->position());
}
BENCHMARK(lua_bound_method_baseline);

// ---- pushing the same native object 1,000,000 times ----

constexpr int kPushes = 1000000;

void lua_push_object(benchmark::State& state) {
  LuaEnv env;
  auto probe = std::make_shared<Probe>();
  lua_State* L = env.State();
  for (auto _ : state) {
    for (int i = 0; i < kPushes; ++i) {
      Stack<std::shared_ptr<Probe>>::Push(L, probe);
      lua_pop(L, 1);
    }
  }
}
BENCHMARK(lua_push_object)->Unit(benchmark::kMillisecond);

void lua_push_object_baseline(benchmark::State& state) {
  LuaEnv env;
  auto probe = std::make_shared<Probe>();
  lua_State* L = env.State();
  lua_newuserdatauv(L, sizeof(void*), 0);
  lua_rawsetp(L, LUA_REGISTRYINDEX, probe.get());
  for (auto _ : state) {
    for (int i = 0; i < kPushes; ++i) {
      lua_pushlightuserdata(L, probe.get());
      lua_rawget(L, LUA_REGISTRYINDEX);
      lua_pop(L, 1);
    }
  }
}
BENCHMARK(lua_push_object_baseline)->Unit(benchmark::kMillisecond);

}  // namespace
