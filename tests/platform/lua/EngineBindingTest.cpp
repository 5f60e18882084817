// Scripts driving scene objects and transforms through the engine bindings.
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Transform.h"
#include "platform/lua/LuaBind.h"

using namespace platform;
using namespace platform::lua;

TEST(EngineBinding, ScriptsBuildAHierarchyAndMoveIt) {
  Runtime rt;
  LuaEnv env;
  auto r = env.DoString(R"(
    local GameObject = CS.Engine.GameObject
    local root = GameObject("Root")
    local child = GameObject("Child")
    child.transform:SetParent(root.transform, false)
    root.transform.position = CS.Engine.Vector3(1, 2, 3)
    child.transform.localPosition = CS.Engine.Vector3(0, 1, 0)
    local found = root.transform:Find("Child")
    return found == child.transform, child.transform.position.y, root.transform.childCount, child.gameObject.name
  )");
  ASSERT_EQ(r.size(), 4u);
  EXPECT_TRUE(r[0].As<bool>());
  EXPECT_FLOAT_EQ(static_cast<float>(r[1].Number()), 3.0f);
  EXPECT_EQ(r[2].As<int64_t>(), 1);
  EXPECT_EQ(r[3].As<std::string>(), "Child");
  auto root = GameObject::Find("Root");
  ASSERT_TRUE(root);
  EXPECT_FLOAT_EQ(root->transform()->position().x, 1.0f);
}

TEST(EngineBinding, DestroyedObjectsAnswerTheNullTestAndRaiseOnUse) {
  Runtime rt;
  LuaEnv env;
  env.DoString(R"(
    obj = CS.Engine.GameObject("Doomed")
    CS.Engine.Object.Destroy(obj)
  )");
  EXPECT_FALSE(env.DoString("return CS.Engine.Object.IsNull(obj)")[0].As<bool>());  // deferred to the frame's end
  rt.Tick(0.02f);
  EXPECT_TRUE(env.DoString("return CS.Engine.Object.IsNull(obj)")[0].As<bool>());
  auto r = env.DoString("return pcall(function() return obj.transform end)");
  EXPECT_FALSE(r[0].As<bool>());
  EXPECT_NE(r[1].As<std::string>().find("object destroyed"), std::string::npos);
}

TEST(EngineBinding, TimeAndComponentsByName) {
  Runtime rt;
  rt.Tick(0.5f);
  LuaEnv env;
  auto r = env.DoString(R"(
    local go = CS.Engine.GameObject("Holder")
    local t = go:GetComponent("Engine.Transform")
    return CS.Engine.Time.time, t == go.transform, CS.Engine.Time.frameCount
  )");
  EXPECT_FLOAT_EQ(static_cast<float>(r[0].Number()), 0.5f);
  EXPECT_TRUE(r[1].As<bool>());
  EXPECT_EQ(r[2].As<int64_t>(), 1);
}

TEST(EngineBinding, ScriptsParseColoursEvaluateGradientsAndDrawSeededNumbers) {
  Runtime rt;
  LuaEnv env;
  auto r = env.DoString(R"(
    local ok, c = CS.Engine.ColorUtility.TryParseHtmlString("#FF000080")
    local bad, z = CS.Engine.ColorUtility.TryParseHtmlString("#12")
    local g = CS.Engine.Gradient()
    g:SetKeys({CS.Engine.GradientColorKey(CS.Engine.Color(1, 0, 0, 1), 0),
               CS.Engine.GradientColorKey(CS.Engine.Color(0, 0, 1, 1), 1)},
              {CS.Engine.GradientAlphaKey(1, 0), CS.Engine.GradientAlphaKey(1, 1)})
    local mid = g:Evaluate(0.5)
    CS.Engine.Random.InitState(5)
    local a = CS.Engine.Random.Range(0, 10)
    CS.Engine.Random.InitState(5)
    local b = CS.Engine.Random.Range(0, 10)
    return ok, c.r, c.a, bad, z.a, mid.r, mid.b, #g.colorKeys, a == b
  )");
  ASSERT_EQ(r.size(), 9u);
  EXPECT_TRUE(r[0].As<bool>());
  EXPECT_FLOAT_EQ(static_cast<float>(r[1].Number()), 1.0f);
  EXPECT_NEAR(r[2].Number(), 128 / 255.0, 1e-6);
  EXPECT_FALSE(r[3].As<bool>());
  EXPECT_EQ(r[4].Number(), 0.0);
  EXPECT_FLOAT_EQ(static_cast<float>(r[5].Number()), 0.5f);
  EXPECT_FLOAT_EQ(static_cast<float>(r[6].Number()), 0.5f);
  EXPECT_EQ(r[7].As<int64_t>(), 2);
  EXPECT_TRUE(r[8].As<bool>());
}
