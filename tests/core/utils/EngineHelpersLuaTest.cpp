// The generic EngineUtils helpers with a type named by text, and the
// EngineExtend helpers as methods of the engine objects they extend, driven
// from Lua on a small scene.
#include <gtest/gtest.h>

#include <string>

#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MonoBehaviour.h"
#include "platform/RectTransform.h"
#include "platform/Runtime.h"
#include "platform/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/lua/LuaBind.h"
#include "support/LuaText.h"

namespace {

using platform::GameObject;

class Pinged : public platform::MonoBehaviour {
  QUOR_OBJECT(Pinged, "Test.Pinged", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<Pinged>& b) { b.Message("Ping", &Pinged::Ping); }
  void Ping() { ++pings; }
  int pings = 0;
};

class EngineHelpersLuaTest : public ::testing::Test {
 protected:
  EngineHelpersLuaTest() {
    // root/a/b with a collider on b; sib beside a.
    root = GameObject::Create("root");
    a = GameObject::Create("a", root->transform());
    b = GameObject::Create("b", a->transform());
    GameObject::Create("sib", root->transform());
    collider = b->AddComponent<platform::BoxCollider>();
    env_.SetGlobal("root", root);
    env_.SetGlobal("a", a);
    env_.SetGlobal("b", b);
    env_.SetGlobal("col", collider);
  }
  std::string Run(const std::string& code) { return quortest::FirstText(env_, code); }

  platform::Runtime rt_;
  std::shared_ptr<GameObject> root, a, b;
  std::shared_ptr<platform::BoxCollider> collider;
  platform::lua::LuaEnv env_;
};

TEST_F(EngineHelpersLuaTest, GetFindsTheChildsComponentByTypeName) {
  struct Case {
    const char* expr;
    const char* result;
  };
  const Case cases[] = {
      {"U.Get(root, 'a/b', 'BoxCollider') == col", "true"},
      {"U.Get(root.transform, 'a/b', 'Engine.BoxCollider') == col", "true"},
      {"U.Get(root, 'a/x', 'BoxCollider')", "nil"},
      {"U.Get(root, 'a', 'BoxCollider')", "nil"},
      {"U.Get(nil, 'a/b', 'BoxCollider')", "nil"},
      {"U.Get(root, 'a/b', 'NoSuchType')", "nil"},
      // From a component: the child below its object, without null tests.
      {"U.Get(U.TryAddComponent(a, 'BoxCollider'), 'b', 'BoxCollider') == col", "true"},
  };
  platform::LogCapture log;
  for (const Case& c : cases)
    EXPECT_EQ(Run(std::string("local U = CS.Quor.Utils.EngineUtils return tostring(") + c.expr + ")"), c.result)
        << c.expr;
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "NoSuchType"));

  std::string err = Run(R"(
    local col = CS.Quor.Utils.EngineUtils.Get(root, 'a/b', 'BoxCollider')
    local ok, e = pcall(CS.Quor.Utils.EngineUtils.Get, col, 'nope', 'BoxCollider')
    return tostring(ok) .. " " .. tostring(e))");
  EXPECT_EQ(err.rfind("false ", 0), 0u) << err;
  EXPECT_NE(err.find("nope"), std::string::npos) << err;
}

TEST_F(EngineHelpersLuaTest, AddReplacesAndTryAddKeeps) {
  EXPECT_EQ(Run(R"(
    local U = CS.Quor.Utils.EngineUtils
    fresh = U.Add(b, 'BoxCollider')
    local kept = U.TryAddComponent(b, 'Engine.BoxCollider')
    return tostring(fresh ~= col) .. " " .. tostring(kept == col))"),
            "true true");  // the old one still answers until the frame ends
  rt_.Tick(0.016f);
  EXPECT_TRUE(platform::IsNull(collider));
  EXPECT_EQ(Run("return tostring(CS.Quor.Utils.EngineUtils.TryAddComponent(b, 'BoxCollider') == fresh)"), "true");
  EXPECT_EQ(Run("return tostring(CS.Quor.Utils.EngineUtils.Add(a.transform, 'BoxCollider') ~= nil)"), "true");
  EXPECT_EQ(a->GetComponents<platform::BoxCollider>().size(), 1u);

  // Refused adds leave the object as it was.
  platform::LogCapture log;
  EXPECT_EQ(Run("return tostring(CS.Quor.Utils.EngineUtils.Add(b, 'Transform'))"), "nil");
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "Engine.Transform"));
  EXPECT_EQ(Run("return tostring(CS.Quor.Utils.EngineUtils.Add(b, 'Nope'))"), "nil");
  EXPECT_EQ(Run("return tostring(CS.Quor.Utils.EngineUtils.Add(nil, 'BoxCollider'))"), "nil");
  rt_.Tick(0.016f);
  EXPECT_FALSE(platform::IsNull(b->transform()));
  EXPECT_EQ(b->GetComponents<platform::BoxCollider>().size(), 1u);
}

TEST_F(EngineHelpersLuaTest, ExtensionHelpersAreMethodsOfTheExtendedObjects) {
  auto canvasObject = GameObject::CreateWithRectTransform("Canvas");
  auto canvas = canvasObject->AddComponent<platform::Canvas>();
  auto leaf = GameObject::CreateWithRectTransform("leaf", canvasObject->transform());
  auto cam = GameObject::Create("cam")->AddComponent<platform::Camera>();
  env_.SetGlobal("leaf", leaf);
  env_.SetGlobal("cam", cam);
  struct Case {
    const char* code;
    const char* result;
  };
  const Case cases[] = {
      {"return b.transform:GetFullPath()", "root/a/b"},
      {"b.transform:SetPos(1, 2, 3) return tostring(b.transform.position.y)", "2.0"},
      {"a:SetScale(1, 2, 3) return tostring(a.transform.localScale.z)", "3.0"},
      {"a:ScaleOne() return tostring(a.transform.localScale.z)", "1.0"},
      {"return tostring(a:SafeAddComponent('BoxCollider') == a:SafeAddComponent('BoxCollider'))", "true"},
      // the object's own one is left out
      {"root:SafeAddComponent('BoxCollider') return tostring(#root:GetComponentsInDirectChildren('BoxCollider'))",
       "2"},
      {"local rt = leaf.transform rt:SetAnchoredPosition(3, 4) return tostring(rt.anchoredPosition.x)", "3.0"},
      {"leaf:SetSizeDelta(20, 10) return tostring(leaf:GetSizeDelta().x)", "20.0"},
      {"local rt = leaf.transform return tostring(rt:GetParentCanvas():GetEventCamera())", "nil"},
      {"cam:SetClearFlags(2) return 'ok'", "ok"},
      {"b:SetParentAndScale(root.transform) return b.transform:GetFullPath()", "root/b"},
      {"return tostring(root:GetModelAnimator())", "<error>"},  // no child "model"
  };
  for (const Case& c : cases) {
    std::string got = Run(std::string("local ok, r = pcall(function() ") + c.code +
                          " end) if ok then return r else return '<error>' end");
    EXPECT_EQ(got, c.result) << c.code;
  }
  EXPECT_EQ(cam->clearFlags, platform::CameraClearFlags::SolidColor);
  EXPECT_EQ(platform::Cast<platform::RectTransform>(leaf->transform())->sizeDelta().y, 10);
  (void)canvas;

  // RemoveComponent by name; a transform type is left alone.
  Run("a:RemoveComponent('BoxCollider') a:RemoveComponent('Transform')");
  rt_.Tick(0.016f);
  EXPECT_EQ(a->GetComponent<platform::BoxCollider>(), nullptr);
  EXPECT_FALSE(platform::IsNull(a->transform()));

  // A method on a destroyed object raises instead of reaching the helper.
  platform::DestroyImmediate(a);
  std::string err = Run("local ok, e = pcall(function() a:ScaleOne() end) return tostring(e)");
  EXPECT_NE(err.find("object destroyed"), std::string::npos) << err;
}

TEST_F(EngineHelpersLuaTest, InvokeRealTimeAsAComponentMethod) {
  auto p = root->AddComponent<Pinged>();
  env_.SetGlobal("p", std::static_pointer_cast<platform::MonoBehaviour>(p));
  platform::Time::SetTimeScale(0);  // real time, so it still fires
  EXPECT_EQ(Run("return tostring(p:InvokeRealTime('Ping', 0.5) ~= nil)"), "true");
  rt_.Tick(0.3f);
  EXPECT_EQ(p->pings, 0);
  rt_.Tick(0.3f);
  EXPECT_EQ(p->pings, 1);
  platform::Time::SetTimeScale(1);
}

}  // namespace
