// Native holders of script values: animation events reaching GlobalEvent,
// and peer tables, before and after their environment is disposed.
#include <gtest/gtest.h>

#include "ScriptFixture.h"
#include "core/AnimationEvent.h"
#include "core/LuaPeerTable.h"
#include "platform/GameObject.h"

using namespace platform;
using AnimEvents::AnimationEvent;
using platform::lua::LuaValue;

namespace {

class ScriptHoldersTest : public scripttest::ScriptFixture {};

TEST_F(ScriptHoldersTest, AnimationEventLooksUpGlobalEventUntilFoundAndAfterAReplacement) {
  auto go = GameObject::Create("Animated");
  auto ev = go->AddComponent<AnimationEvent>();
  ev->TriggerLuaEvent("dropped");  // no GlobalEvent yet
  env->DoString("seen = {} function GlobalEvent(name) seen[#seen + 1] = name end");
  ev->TriggerLuaEvent("hit");
  // The engine reaches it by name with the event's text.
  const std::string step = "step";
  go->SendMessage("TriggerLuaEvent", &step);
  EXPECT_EQ(Eval("return table.concat(seen, ',')"), "hit,step");

  // A new environment: the cached function belongs to the old one.
  auto old = env;
  Launch();
  env->DoString("seen = {} function GlobalEvent(name) seen[#seen + 1] = 'new:' .. name end");
  ev->TriggerLuaEvent("land");
  EXPECT_EQ(Eval("return table.concat(seen, ',')"), "new:land");
  EXPECT_EQ(old->DoString("return table.concat(seen, ',')")[0].As<std::string>(), "hit,step");

  // A raising handler is logged; the component goes on.
  Launch();
  env->DoString("function GlobalEvent(name) error('handler failed: ' .. name) end");
  ev->TriggerLuaEvent("x");
  ev->TriggerLuaEvent("y");
  EXPECT_TRUE(log.Contains(LogType::Error, "handler failed: x"));
  EXPECT_TRUE(log.Contains(LogType::Error, "handler failed: y"));
}

TEST_F(ScriptHoldersTest, PeerTableReadsWritesAndCalls) {
  auto t = env->DoString(R"(
    return {hp = 10, name = "orc", sub = {x = 1}, util = {add = function(a, b) return a + b, a * b end}})")[0];
  LuaPeerTable peer(*t.If<platform::lua::LuaTable>());
  EXPECT_FALSE(peer.IsDisposed());
  EXPECT_EQ(peer.Get<int>("hp"), 10);
  EXPECT_EQ(peer.Get<int>("name"), 0);  // does not convert: the default
  EXPECT_EQ(peer.Get<std::string>("missing"), "");
  peer.Set("hp", 7);
  EXPECT_EQ(peer.Get<int>("hp"), 7);

  auto sub = peer.GetAsPeerTable("sub");
  ASSERT_TRUE(sub);
  EXPECT_EQ(sub->Get<int>("x"), 1);
  EXPECT_EQ(peer.GetAsPeerTable("hp"), nullptr);

  auto r = peer.Call("util.add", {LuaValue(2), LuaValue(3)});
  ASSERT_TRUE(r);
  ASSERT_EQ(r->size(), 2u);
  EXPECT_EQ(r->at(0).Number(), 5);
  EXPECT_EQ(r->at(1).Number(), 6);
  // A path that names no function: null, no error.
  for (const char* path : {"util.sub", "nothing.at.all", "hp", "hp.x", ""}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(peer.Call(path, {}));
  }
  EXPECT_EQ(log.Count(LogType::Error), 0u);

  LuaPeerTable empty;
  EXPECT_TRUE(empty.IsDisposed());
  EXPECT_TRUE(empty.GetTable().IsNil());
  EXPECT_FALSE(empty.Call("util.add", {}));
  empty.Dispose();
}

TEST_F(ScriptHoldersTest, PeerTableIsInertAfterItsEnvironmentIsDisposed) {
  auto t = env->DoString("return {hp = 10, f = function() return 1 end, sub = {}}")[0];
  LuaPeerTable peer(*t.If<platform::lua::LuaTable>());
  env->Dispose();
  log.Clear();
  EXPECT_TRUE(peer.IsDisposed());
  EXPECT_EQ(peer.Get<int>("hp"), 0);
  EXPECT_FALSE(peer.Call("f", {}));
  EXPECT_EQ(peer.GetAsPeerTable("sub"), nullptr);
  EXPECT_TRUE(peer.GetTable().IsNil());
  peer.Set("hp", 1);  // nothing to write to
  peer.Dispose();
  peer.Dispose();
  EXPECT_TRUE(peer.IsDisposed());
}

}  // namespace
