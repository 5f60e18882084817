// The update manager's multicast rules, with native and script subscribers.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ScriptFixture.h"
#include "core/ScriptAliveFlag.h"
#include "core/UpdateManager.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/lua/LuaEnv.h"

using namespace platform;
using Oskrel::CallbackList;
using Oskrel::UpdateManager;

namespace {

using Handler = CallbackList::Handler;

struct Trace {
  std::vector<std::string> calls;
  std::string Joined() const {
    std::string s;
    for (const auto& c : calls) s += (s.empty() ? "" : ",") + c;
    return s;
  }
};

TEST(CallbackListTest, MulticastRules) {
  LogCapture log;
  Trace t;
  Handler a = [&] { t.calls.push_back("a"); };
  Handler b = [&] { t.calls.push_back("b"); };
  Handler boom = [&] {
    t.calls.push_back("boom");
    throw std::runtime_error("subscriber failed");
  };
  struct Row {
    const char* name;
    std::function<void(CallbackList&)> build;
    const char* expected;
  };
  const Row rows[] = {
      {"subscription order", [&](CallbackList& l) { l.Add(b); l.Add(a); }, "b,a"},
      {"twice runs twice", [&](CallbackList& l) { l.Add(a); l.Add(b); l.Add(a); }, "a,b,a"},
      {"remove drops the last one", [&](CallbackList& l) { l.Add(a); l.Add(b); l.Add(a); l.Remove(a); }, "a,b"},
      {"remove of a copy", [&](CallbackList& l) { l.Add(a); l.Add(b); l.Remove(Handler(a)); }, "b"},
      {"remove of a stranger", [&](CallbackList& l) { l.Add(a); l.Remove(b); }, "a"},
      {"a raising one does not skip the rest", [&](CallbackList& l) { l.Add(a); l.Add(boom); l.Add(b); },
       "a,boom,b"},
      {"null is not subscribed", [&](CallbackList& l) { l.Add(nullptr); l.Add(a); }, "a"},
      {"clear", [&](CallbackList& l) { l.Add(a); l.Add(b); l.Clear(); }, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    CallbackList list;
    r.build(list);
    t.calls.clear();
    list.Invoke();
    EXPECT_EQ(t.Joined(), r.expected);
  }
  EXPECT_EQ(log.Texts(LogType::Error), std::vector<std::string>{"subscriber failed"});
}

TEST(CallbackListTest, ChangesDuringADispatchApplyFromTheNextOne) {
  CallbackList list;
  Trace t;
  Handler late = [&] { t.calls.push_back("late"); };
  Handler b = [&] { t.calls.push_back("b"); };
  bool once = true;
  Handler a = [&] {
    t.calls.push_back("a");
    if (!once) return;
    once = false;
    list.Add(late);  // not in this pass
    list.Remove(b);  // still called in this pass
  };
  list.Add(a);
  list.Add(b);
  list.Invoke();
  EXPECT_EQ(t.Joined(), "a,b");
  t.calls.clear();
  list.Invoke();
  EXPECT_EQ(t.Joined(), "a,late");
}

TEST(CallbackListTest, SubscribersWhoseFlagIsDownAreDroppedUncalled) {
  CallbackList list;
  auto flag = std::make_shared<std::atomic<bool>>(true);
  int calls = 0;
  Handler a = [&] { ++calls; };
  list.Add(a, flag);
  list.Add([&] { calls += 10; });
  list.Invoke();
  EXPECT_EQ(calls, 11);
  flag->store(false);
  list.Invoke();
  EXPECT_EQ(calls, 21);
  EXPECT_EQ(list.Count(), 1u);
  EXPECT_FALSE(list.Remove(a));  // already gone
}

// Script functions of two environments mixed with native subscribers: order
// kept, a raising function logged without skipping the rest, functions of an
// environment disposed during the pass dropped uncalled, and each state's
// stack left as it was, values native code had pushed included.
TEST(CallbackListTest, ScriptFunctionsOfTwoEnvironmentsAmongNativeOnes) {
  platform::Runtime rt;
  LogCapture log;
  Trace t;
  lua::LuaEnv one, two;
  for (lua::LuaEnv* env : {&one, &two}) {
    env->SetGlobal("note", Delegate<void(std::string)>([&](std::string s) { t.calls.push_back(s); }));
    env->LoadString(R"(
      local name = ...
      function a() note(name .. ".a") end
      function b() note(name .. ".b") end
      function boom() note(name .. ".boom"); error("boom in " .. name) end)").Call(env == &one ? "one" : "two");
  }
  auto fn = [](lua::LuaEnv& env, const char* name) { return env.GetGlobal<Handler>(name); };
  CallbackList list;
  auto add = [&](Handler h) { list.Add(h, Quor::ScriptAliveFlag(h)); };
  add(fn(one, "a"));
  add(fn(one, "boom"));
  add(fn(one, "b"));
  add(fn(two, "a"));
  add(fn(one, "a"));
  list.Add([&] { t.calls.push_back("native"); });
  add(fn(two, "b"));
  add(fn(one, "b"));
  bool dispose = false;
  list.Add([&] {
    t.calls.push_back("disposer");
    if (dispose) two.Dispose();
  });
  add(fn(two, "boom"));
  add(fn(one, "a"));

  lua_State* L = one.State();
  lua_pushinteger(L, 7);
  lua_pushliteral(L, "kept");
  const int top = lua_gettop(L);
  const int topTwo = lua_gettop(two.State());
  list.Invoke();
  EXPECT_EQ(t.Joined(), "one.a,one.boom,one.b,two.a,one.a,native,two.b,one.b,disposer,two.boom,one.a");
  EXPECT_EQ(log.Texts(LogType::Error).size(), 2u);
  EXPECT_TRUE(log.Contains(LogType::Error, "boom in one"));
  EXPECT_TRUE(log.Contains(LogType::Error, "boom in two"));
  EXPECT_EQ(lua_gettop(L), top);
  EXPECT_EQ(lua_gettop(two.State()), topTwo);
  EXPECT_STREQ(lua_tostring(L, -1), "kept");
  EXPECT_EQ(lua_tointeger(L, -2), 7);

  dispose = true;
  t.calls.clear();
  list.Invoke();
  EXPECT_EQ(t.Joined(), "one.a,one.boom,one.b,two.a,one.a,native,two.b,one.b,disposer,one.a");
  EXPECT_EQ(list.Count(), 8u);  // the functions of "two" went with their environment
  EXPECT_FALSE(log.Contains(lua::kDisposedMessage));
  EXPECT_EQ(lua_gettop(L), top);
  lua_pop(L, 2);
}

// Dispatched from native code a script called: that frame has no handler at
// its first slot, so the pass brings its own and takes it away again.
TEST(CallbackListTest, APassInsideAScriptCallLeavesThatFrameAsItWas) {
  platform::Runtime rt;
  LogCapture log;
  lua::LuaEnv env;
  CallbackList inner;
  std::vector<int> grown;
  env.SetGlobal("dispatch", Delegate<void()>([&] {
    lua_State* L = env.State();
    int before = lua_gettop(L);
    inner.Invoke();
    grown.push_back(lua_gettop(L) - before);
  }));
  env.DoString(R"(
    calls = 0
    function count() calls = calls + 1 end
    function boom() error("inner boom") end
    function outer() dispatch() end)");
  inner.Add(env.GetGlobal<Handler>("count"));
  inner.Add(env.GetGlobal<Handler>("boom"));
  inner.Add(env.GetGlobal<Handler>("count"));
  CallbackList outer;
  outer.Add(env.GetGlobal<Handler>("outer"));
  outer.Add(env.GetGlobal<Handler>("outer"));
  outer.Invoke();
  EXPECT_EQ(env.GetGlobal<int>("calls"), 4);
  EXPECT_EQ(grown, (std::vector<int>{0, 0}));
  EXPECT_EQ(log.Texts(LogType::Error).size(), 2u);
  EXPECT_TRUE(log.Contains(LogType::Error, "inner boom"));
}

class UpdateManagerTest : public scripttest::ScriptFixture {};

TEST_F(UpdateManagerTest, CallsEachEventInItsPhaseAndResetDropsAll) {
  auto m = UpdateManager::Inst();
  Trace t;
  m->OnUpdate.Add([&] { t.calls.push_back("update"); });
  m->OnLateUpdate.Add([&] { t.calls.push_back("late"); });
  m->OnFixedUpdate.Add([&] { t.calls.push_back("fixed"); });
  rt.Tick(0.02f);
  EXPECT_EQ(t.Joined(), "fixed,update,late");
  m->Reset();
  t.calls.clear();
  rt.Tick(0.02f);
  EXPECT_EQ(t.Joined(), "");
  // The one created instance is kept across scene loads and named after its type.
  EXPECT_EQ(m->gameObject()->Name(), "UpdateManager");
  EXPECT_EQ(UpdateManager::Inst(), m);
}

TEST_F(UpdateManagerTest, DestructionDropsTheSubscribers) {
  auto m = UpdateManager::Inst();
  int calls = 0;
  m->OnUpdate.Add([&] { ++calls; });
  DestroyImmediate(m->gameObject());
  EXPECT_EQ(m->OnUpdate.Count(), 0u);
  EXPECT_TRUE(UpdateManager::destroyed);
}

TEST_F(UpdateManagerTest, ScriptSubscriptionsByFunction) {
  env->DoString(R"(
    local m = CS.Oskrel.UpdateManager.Inst
    order = {}
    local function a() order[#order + 1] = "a" end
    local function b() order[#order + 1] = "b" end
    local function boom() order[#order + 1] = "boom"; error("script subscriber failed") end
    m:OnUpdate("+", a)
    m:OnUpdate("+", boom)
    m:OnUpdate("+", b)
    m:OnUpdate("+", a)
    m:OnUpdate("-", a)   -- a function converted again is the same subscriber
    function drop() m:OnUpdate("-", b) end)");
  rt.Tick(0.1f);
  EXPECT_EQ(Eval("return table.concat(order, ',')"), "a,boom,b");
  EXPECT_TRUE(log.Contains(LogType::Error, "script subscriber failed"));
  env->DoString("drop() order = {}");
  rt.Tick(0.1f);
  EXPECT_EQ(Eval("return table.concat(order, ',')"), "a,boom");
  std::string err = Eval("local ok, e = pcall(function() CS.Oskrel.UpdateManager.Inst:OnUpdate('*', print) end) return tostring(e)");
  EXPECT_NE(err.find("must be"), std::string::npos) << err;
}

}  // namespace
