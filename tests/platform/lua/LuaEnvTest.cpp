#include <cmath>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

#include "LuaTestTypes.h"
#include "platform/Log.h"
#include "platform/lua/LuaBind.h"

using namespace platform;
using namespace platform::lua;

// Counts native allocations while armed, to show the per-frame path makes none.
namespace {
std::atomic<bool> g_countAllocs{false};
std::atomic<long> g_allocs{0};
}  // namespace

void* operator new(std::size_t n) {
  if (g_countAllocs.load(std::memory_order_relaxed)) g_allocs.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(LuaEnv, DoStringReturnsEveryResultWithItsKind) {
  LuaEnv env;
  auto r = env.DoString("return 1, 2.5, 'a\\0b', true, nil, {}, print");
  ASSERT_EQ(r.size(), 7u);
  EXPECT_TRUE(r[0].Is<int64_t>());
  EXPECT_TRUE(r[1].Is<double>());
  EXPECT_EQ(r[2].As<std::string>(), std::string("a\0b", 3));
  EXPECT_TRUE(r[3].As<bool>());
  EXPECT_TRUE(r[4].IsNil());
  EXPECT_TRUE(r[5].Is<LuaTable>());
  EXPECT_TRUE(r[6].Is<LuaFunction>());
  EXPECT_TRUE(env.DoString("local x = 1").empty());

  try {
    env.DoString("error('bad thing')", "boot");
    FAIL();
  } catch (const LuaError& e) {
    EXPECT_EQ(std::string(e.what()), "[string \"boot\"]:1: bad thing");
  }
  EXPECT_THROW(env.DoString("this is not lua"), LuaError);
}

TEST(LuaEnv, LoadStringCompilesWithoutRunning) {
  LuaEnv env;
  LuaFunction f = env.LoadString("ran = (ran or 0) + 1 return ...", "chunk");
  EXPECT_TRUE(env.GetGlobal<LuaValue>("ran").IsNil());
  auto r = f.Call(std::string("x"), 2);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].As<std::string>(), "x");
  EXPECT_EQ(env.GetGlobal<int>("ran"), 1);
  auto r2 = f.CallArgs({LuaValue(int64_t{5})});
  EXPECT_EQ(r2.at(0).As<int>(), 5);
}

TEST(LuaEnv, CustomLoadersRunInOrderAndMayRewriteThePath) {
  LuaEnv env;
  std::vector<std::string> asked;
  env.AddLoader([&](std::string& path) -> std::optional<std::string> {
    asked.push_back("first:" + path);
    return std::nullopt;
  });
  env.AddLoader([&](std::string& path) -> std::optional<std::string> {
    asked.push_back("second:" + path);
    std::string p = path;
    for (char& c : p)
      if (c == '.') c = '/';
    path = p + ".lua";
    if (path != "ui/main/Panel.lua") return std::nullopt;
    return std::string("return { src = debug.getinfo(1, 'S').source, args = {...} }");
  });
  auto r = env.DoString("return require('ui.main.Panel')");
  ASSERT_EQ(r.size(), 2u);  // require gives the module and the loader's extra value
  auto mod = r[0].As<LuaTable>();
  EXPECT_EQ(mod.Get<std::string>("src"), "@ui/main/Panel.lua");
  EXPECT_EQ(r[1].As<std::string>(), "ui/main/Panel.lua");
  EXPECT_EQ(asked, (std::vector<std::string>{"first:ui.main.Panel", "second:ui.main.Panel"}));

  // No file-system searchers; unknown modules fail with the loaders' messages.
  auto paths = env.DoString("return package.path, package.cpath, #package.searchers");
  EXPECT_EQ(paths[0].As<std::string>(), "");
  EXPECT_EQ(paths[1].As<std::string>(), "");
  EXPECT_EQ(paths[2].As<int>(), 2);
  try {
    env.DoString("require('nowhere')");
    FAIL();
  } catch (const LuaError& e) {
    EXPECT_NE(std::string(e.what()).find("no custom loader for 'nowhere'"), std::string::npos);
  }
  // The layer's own module comes from package.preload before any loader.
  asked.clear();
  EXPECT_TRUE(env.DoString("return type(require('util').routine)").at(0).As<std::string>() == "function");
  EXPECT_TRUE(asked.empty());
}

TEST(LuaEnv, BuildinModulesOpenOnFirstRequire) {
  LuaEnv env;
  static int opened = 0;
  env.AddBuildin("answer", [](lua_State* L) {
    ++opened;
    lua_pushinteger(L, 42);
    return 1;
  });
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(env.DoString("require('answer') return require('answer')").at(0).As<int>(), 42);
  EXPECT_EQ(opened, 1);
}

TEST(LuaEnv, GlobalsAndPaths) {
  LuaEnv env;
  env.DoString("a = { b = { c = 5 }, s = 'text' } n = 3");
  EXPECT_EQ(env.GetInPath<int>("a.b.c"), 5);
  EXPECT_EQ(env.GetInPath<int>("a.x.c"), 0);     // missing intermediate: default, no error
  EXPECT_EQ(env.GetInPath<int>("a.s.len"), 0);   // a string is no table
  EXPECT_EQ(env.GetInPath<int>("a.s"), 0);       // no conversion: default
  EXPECT_EQ(env.GetGlobal<int>("n"), 3);
  LuaTable t = env.NewTable();
  t.Set(1, "one");
  t.Set(2, "two");
  t.Set(4, "four");  // after the hole
  t.SetInPath("deep.er", 7);
  EXPECT_EQ(t.ToList<std::string>(), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(t.GetInPath<int>("deep.er"), 7);
  env.SetGlobal("t", t);
  EXPECT_EQ(env.DoString("return t[2], #t >= 2").at(0).As<std::string>(), "two");
  // A value of the wrong kind reads as the default.
  EXPECT_EQ(t.Get<int>(1), 0);
  EXPECT_EQ(t.Get<std::string>(9), "");

  // Reads and writes go through metatables, as script class instances need.
  env.DoString(R"(
    Base = { speed = 3 }
    obj = setmetatable({}, { __index = Base })
    guarded = setmetatable({}, { __newindex = function() error("read only") end }))");
  auto obj = env.GetGlobal<LuaTable>("obj");
  EXPECT_EQ(obj.Get<int>("speed"), 3);
  EXPECT_EQ(obj.GetInPath<int>("speed"), 3);
  LogCapture cap;
  env.GetGlobal<LuaTable>("guarded").Set("x", 1);  // logged, not raised
  EXPECT_TRUE(cap.Contains(LogType::Error, "read only"));
}

TEST(LuaEnv, PlainTableAccessRefusesNilAndNaNKeysWithoutRaising) {
  LuaEnv env;
  LuaTable t = env.NewTable();
  LogCapture cap;
  t.Set(std::optional<int>(), 1);
  EXPECT_TRUE(cap.Contains(LogType::Error, "index is nil"));
  t.Set(std::nan(""), 2);
  EXPECT_TRUE(cap.Contains(LogType::Error, "index is NaN"));
  t.Set("x", 3);
  t.Set(2.0, "two");  // a float key with an integer value is the integer key
  EXPECT_EQ(t.Get<int>("x"), 3);
  EXPECT_EQ(t.Get<std::string>(2), "two");
  EXPECT_EQ(t.Get<int>(std::optional<int>()), 0);  // a nil key reads nothing
}

TEST(LuaEnv, CollectorParametersAreClampedAndReadBack) {
  LuaEnv env;
  env.SetGCStepMultiplier(10000);
  env.SetGCPause(100);
  env.RestartGC();
  EXPECT_EQ(env.GCStepMultiplier(), 1020);  // 10,000 would wrap; clamped to the byte's range
  EXPECT_EQ(env.GCPause(), 100);
  env.SetGCStepMultiplier(-5);
  EXPECT_EQ(env.GCStepMultiplier(), 0);
  double before = env.MemoryKB();
  EXPECT_GT(before, 0);
  env.DoString("junk = {} for i = 1, 20000 do junk[i] = { i } end");
  EXPECT_GT(env.MemoryKB(), before + 100);
  env.DoString("junk = nil");
  env.FullGC();
  EXPECT_LT(env.MemoryKB(), before + 100);
}

TEST(LuaEnv, TickReleasesDroppedHandlesFromAnyThread) {
  LuaEnv env;
  long base = env.ReferenceCount();
  std::vector<LuaTable> held;
  for (int i = 0; i < 10; ++i) held.push_back(env.NewTable());
  EXPECT_EQ(env.ReferenceCount(), base + 10);
  held.resize(4);
  // The last six die on another thread.
  std::thread([moved = std::move(held)]() mutable { moved.clear(); }).join();
  EXPECT_EQ(env.PendingReleaseCount(), 10u);
  EXPECT_EQ(env.ReferenceCount(), base + 10);  // nothing released before the tick
  env.Tick();
  EXPECT_EQ(env.PendingReleaseCount(), 0u);
  EXPECT_EQ(env.ReferenceCount(), base);

  LuaFunction f = env.LoadString("return 1");
  f.Dispose();  // at once
  EXPECT_EQ(env.ReferenceCount(), base);
  EXPECT_TRUE(f.IsDisposed());
  LogCapture cap;
  EXPECT_TRUE(f.Call().empty());
  EXPECT_TRUE(cap.Contains(LogType::Error, "Lua reference disposed"));
}

TEST(LuaEnv, DisposeMakesEveryHolderInert) {
  auto env = std::make_unique<LuaEnv>();
  env->DoString("function g() hit = true end t = { x = 1 } co = require('util').routine(function() coroutine.yield() end)");
  auto d = env->GetGlobal<Delegate<void()>>("g");
  auto dInt = env->GetGlobal<Delegate<int()>>("g");
  auto t = env->GetGlobal<LuaTable>("t");
  auto f = env->GetGlobal<LuaFunction>("g");
  auto co = env->GetGlobal<std::shared_ptr<IRoutine>>("co");
  auto core = env->Core();
  ASSERT_TRUE(d && !t.IsNull() && co);

  env->Dispose();
  EXPECT_TRUE(env->IsDisposed());
  EXPECT_EQ(env->State(), nullptr);
  LogCapture cap;
  d();
  EXPECT_EQ(dInt(), 0);
  EXPECT_EQ(t.Get<int>("x"), 0);
  EXPECT_TRUE(f.Call().empty());
  EXPECT_TRUE(t.IsDisposed());
  EXPECT_FALSE(co->Step());
  EXPECT_TRUE(env->DoString("return 1").empty());
  EXPECT_EQ(cap.Count(LogType::Error), 6u);
  for (const auto& text : cap.Texts(LogType::Error)) EXPECT_EQ(text, "Lua environment disposed");
  t.Dispose();  // a no-op
  env->Dispose();
  env.reset();  // holders outlive the environment object
  d();
  EXPECT_FALSE(core->alive);
}

TEST(LuaEnv, EnvironmentsAreSeparate) {
  LuaEnv a, b;
  EXPECT_NE(a.Generation(), b.Generation());
  a.DoString("x = 1");
  EXPECT_TRUE(b.GetGlobal<LuaValue>("x").IsNil());
  LuaTable ta = a.NewTable();
  LogCapture cap;
  b.SetGlobal("foreign", ta);  // refused: pushes nil
  EXPECT_TRUE(b.GetGlobal<LuaValue>("foreign").IsNil());
  EXPECT_TRUE(cap.Contains(LogType::Error, "another environment"));
}

TEST(LuaEnv, PerFrameVoidCallDoesNotAllocate) {
  LuaEnv env;
  env.DoString("frames = 0 function GlobalUpdate() frames = frames + 1 end");
  auto update = env.GetGlobal<Delegate<void()>>("GlobalUpdate");
  auto withArg = env.GetGlobal<Delegate<void(bool)>>("GlobalUpdate");
  update();  // warm up the call path
  withArg(true);
  size_t luaAllocs = env.Core()->allocations;
  g_allocs = 0;
  g_countAllocs = true;
  for (int i = 0; i < 1000; ++i) {
    update();
    withArg(false);
  }
  g_countAllocs = false;
  EXPECT_EQ(g_allocs.load(), 0);
  EXPECT_EQ(env.Core()->allocations, luaAllocs);
  EXPECT_EQ(env.GetGlobal<int>("frames"), 2002);
}

}  // namespace
