// Members the scripts are given that are easy to leave unbound: statics of a
// generic base reached on the concrete type, delegate fields, the
// environment itself, and the generic array helpers.
#include <gtest/gtest.h>

#include "ScriptFixture.h"
#include "core/EngineSetting.h"
#include "core/LuaBehaviour.h"
#include "core/UpdateManager.h"
#include "platform/GameObject.h"

namespace {

class ScriptMembersTest : public scripttest::ScriptFixture {
 protected:
  void SetUp() override { EngineSetting::SetLoader([] { return std::shared_ptr<EngineSetting>(); }); }
  void TearDown() override { EngineSetting::SetLoader(nullptr); }
};

TEST_F(ScriptMembersTest, SingletonStaticsReachTheConcreteTypes) {
  EXPECT_EQ(Eval("return tostring(CS.Quor.LuaModule.destroyed)"), "false");  // the fixture's host
  EXPECT_EQ(Eval("local UM = CS.Oskrel.UpdateManager local m = UM.Inst return tostring(UM.destroyed)"), "false");
  platform::DestroyImmediate(Oskrel::UpdateManager::Inst()->gameObject());
  EXPECT_EQ(Eval("return tostring(CS.Oskrel.UpdateManager.destroyed)"), "true");
}

TEST_F(ScriptMembersTest, TheEnvironmentAndItsDisposeRoutine) {
  EXPECT_EQ(Eval("return CS.Quor.LuaModule.Inst.LuaEnv:DoString('return 6 * 7')[1]"), "42");
  EXPECT_NE(Eval("return tostring(CS.Quor.LuaModule.FuncBool)"), "nil");
  auto lua = Quor::LuaModule::Inst();
  auto old = lua->LuaEnv();
  Eval(R"(
    local m = CS.Quor.LuaModule.Inst
    function GlobalUpdate() end
    m:InitLuaFunction()
    CS.Quor.CoUtil.StartCoroutine(m:DisposeLua()))");
  EXPECT_EQ(lua->LuaEnv(), nullptr);
  EXPECT_FALSE(lua->GlobalsBound());
  Frames(1);
  EXPECT_TRUE(old->IsDisposed());
}

TEST_F(ScriptMembersTest, SettingChangesRaiseTheAssignedFunction) {
  EXPECT_EQ(Eval(R"(
    local s = CS.EngineSetting.Inst
    local seen = 0
    s.OnValueChange = function() seen = seen + 1 end
    s.OpenGameUpdate = not s.OpenGameUpdate
    s.OpenGameUpdate = s.OpenGameUpdate
    local first = seen
    s.OnValueChange = nil
    s.OpenGameUpdate = not s.OpenGameUpdate
    return first .. " " .. seen .. " " .. tostring(s.OnValueChange))"),
            "1 1 nil");
  EXPECT_FALSE(EngineSetting::Inst()->OnValueChange);
}

TEST_F(ScriptMembersTest, ScriptsReadAndWriteTheComponentBindList) {
  auto go = platform::GameObject::Create("Panel");
  auto b = go->AddComponent<Oskrel::LuaBehaviour>();
  env->SetGlobal("b", std::static_pointer_cast<platform::Object>(b));
  EXPECT_EQ(Eval(R"(
    local F = CS.Oskrel.LuaBehaviour.ComponentBindField
    local f = F()
    f.Component, f.Type, f.Name = b.transform, "Engine.Transform", "root"
    b.ComponentBindList = {f}
    local list = b.ComponentBindList
    return #list .. " " .. list[1].Name .. " " .. tostring(list[1].Component == b.transform))"),
            "1 root true");
  ASSERT_EQ(b->ComponentBindList.size(), 1u);
  EXPECT_EQ(b->ComponentBindList[0].Component, go->transform());
}

TEST_F(ScriptMembersTest, ArrayHelpersOverLuaArrays) {
  struct Case {
    const char* code;
    const char* expected;
  } cases[] = {
      {"return tostring(S.Find({1, 5, 8}, function(v) return v > 4 end))", "5"},
      {"return tostring(S.Find({1, 2}, function(v) return v > 4 end))", "nil"},
      {"return tostring(S.Find(nil, function(v) return true end))", "nil"},
      {"return table.concat(S.FindAll({1, 5, 8}, function(v) return v > 4 end), ',')", "5,8"},
      {"return #S.FindAll(nil, function(v) return true end)", "0"},
      {"local out = {} S.ForEach({'a', 'b'}, function(v) out[#out + 1] = v end) return table.concat(out)", "ab"},
      {"local q = {'x', 'y'} local ok, v = S.TryDequeue(q) return tostring(ok) .. v .. #q .. q[1]", "truex1y"},
      {"local ok, v = S.TryDequeue({}) return tostring(ok) .. tostring(v)", "falsenil"},
      {"return table.concat(S.ToEnumArray({'Self', '1', 'bogus', 'self'}, CS.Engine.Space), ',')", "1,1,0,0"},
      {"return #S.ToEnumArray(nil, CS.Engine.Space)", "0"},
      {"return tostring(S.HaveAttr({id = '1', name = 'n'}, 'name')) .. tostring(S.HaveAttr({id = '1'}, 'name'))",
       "truefalse"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(Eval(std::string("local S = CS.SystemExtend ") + c.code), c.expected);
  }
}

}  // namespace
