// The handle registry as the scripts use it, over bundles built into a
// temporary package.
#include <gtest/gtest.h>

#include "../LoaderFixture.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/lua/LuaBind.h"
#include "resource/objects/SceneObjectDic.h"

using namespace platform;
using Quor::SceneObjectDic;

namespace {

class SceneObjectDicTest : public resource_test::LoaderFixture {
 protected:
  void SetUp() override {
    LoaderFixture::SetUp();
    Author("ConfigBundle/bundle.txt", "[" + Rule("Units", 1) + "]");
    Author("Units/soldier.tpl.json", R"({"name":"Soldier","children":[{"name":"Body","children":[{"name":"Gun"}]}]})");
    Author("Units/note.txt", "not an object");
    Start();
    pool = GameObject::Create("PoolRoot");
    SceneObjectDic::_instId = 0;
    SceneObjectDic::_dic.clear();
    SceneObjectDic::SetPoolNode(pool->transform());
  }
  void TearDown() override {
    SceneObjectDic::_dic.clear();
    SceneObjectDic::SetPoolNode(nullptr);
    LoaderFixture::TearDown();
  }
  // Runs the chunk with the registry as D.
  void Run(const std::string& chunk) { env.DoString("local D = CS.Quor.SceneObjectDic\n" + chunk); }

  std::shared_ptr<GameObject> pool;
  lua::LuaEnv env;
  LogCapture log;
};

TEST_F(SceneObjectDicTest, HandlesShareOneCounterAndAFailedInstantiateAnswersZero) {
  env.SetGlobal("loose", GameObject::Create("Loose"));
  Run(R"(
    first = D.Register(loose)
    soldier = D.Instantiate("Units/soldier")
    missing = D.Instantiate("Units/none")
    text = D.Instantiate("Units/note")
    after = D.Register(loose)
    last = D._instId
  )");
  EXPECT_EQ(env.GetGlobal<int>("first"), 1);
  EXPECT_EQ(env.GetGlobal<int>("soldier"), 2);
  EXPECT_EQ(env.GetGlobal<int>("missing"), 0);
  EXPECT_EQ(env.GetGlobal<int>("text"), 0);
  EXPECT_EQ(env.GetGlobal<int>("after"), 5);  // the failures used up 3 and 4
  EXPECT_EQ(env.GetGlobal<int>("last"), 5);
  EXPECT_TRUE(log.Contains(LogType::Error, "Units/none"));
  EXPECT_TRUE(log.Contains(LogType::Error, "Units/note"));
  EXPECT_EQ(SceneObjectDic::_dic.size(), 3u);
  EXPECT_FALSE(SceneObjectDic::_dic.contains(3));
  EXPECT_FALSE(SceneObjectDic::_dic.contains(4));
}

TEST_F(SceneObjectDicTest, AFreshObjectIsParkedUnderThePoolNode) {
  Run(R"(
    local id = D.Instantiate("Units/soldier")
    px, py, pz = D.GetLocalPosition(id)
    rx, ry, rz, rw = D.GetLocalRotation(id)
    sx, sy, sz = D.GetScale(id)
    name = D.GetName(id)
    parent = D.GetTransform(id).parent
    gun = D.Find(id, "Body/Gun")
  )");
  EXPECT_EQ(env.GetGlobal<float>("px"), -99999.f);
  EXPECT_EQ(env.GetGlobal<float>("py"), -99999.f);
  EXPECT_EQ(env.GetGlobal<float>("pz"), -99999.f);
  EXPECT_EQ(env.GetGlobal<float>("rw"), 1.f);
  EXPECT_EQ(env.GetGlobal<float>("rx") + env.GetGlobal<float>("ry") + env.GetGlobal<float>("rz"), 0.f);
  EXPECT_EQ(env.GetGlobal<float>("sx") * env.GetGlobal<float>("sy") * env.GetGlobal<float>("sz"), 1.f);
  EXPECT_EQ(env.GetGlobal<std::string>("name"), "Soldier");
  EXPECT_EQ(env.GetGlobal<std::shared_ptr<Transform>>("parent"), pool->transform());
  auto gun = env.GetGlobal<std::shared_ptr<Transform>>("gun");
  ASSERT_TRUE(gun);
  EXPECT_EQ(gun->Name(), "Gun");
}

TEST_F(SceneObjectDicTest, PlacementCallsTakeAndReturnSeparateNumbers) {
  auto a = GameObject::Create("A");
  auto b = GameObject::Create("B");
  b->transform()->SetPosition({10, 0, 0});
  env.SetGlobal("a", a);
  env.SetGlobal("b", b);
  Run(R"(
    local ia, ib = D.Register(a), D.Register(b)
    D.SetPosition(ia, 1, 2, 3)
    D.Translate(ia, 1, 0, 0)
    wx, wy, wz = D.GetPosition(ia)
    D.SetParentsByID(ia, ib)
    lx, ly, lz = D.GetLocalPosition(ia)
    tx, ty, tz = D.TransformPoint(ib, 1, 1, 1)
    ix, iy, iz = D.InverseTransformPoint(ib, 11, 0, 0)
    D.SetEulerAngle(ib, 0, 90, 0)
    ex, ey, ez = D.GetEulerAngle(ib)
    fx, fy, fz = D.GetForward(ib)
    D.SetParentsBack(ia)
    back = D.GetTransform(ia).parent
    D.SetActive(ia, false)
    active = D.GetActive(ia)
  )");
  EXPECT_EQ(env.GetGlobal<float>("wx"), 2.f);
  EXPECT_EQ(env.GetGlobal<float>("wz"), 3.f);
  EXPECT_EQ(env.GetGlobal<float>("lx"), -8.f);  // world position kept under b
  EXPECT_EQ(env.GetGlobal<float>("ly"), 2.f);
  EXPECT_EQ(env.GetGlobal<float>("tx"), 11.f);
  EXPECT_EQ(env.GetGlobal<float>("ix"), 1.f);
  EXPECT_NEAR(env.GetGlobal<float>("ey"), 90.f, 1e-3);
  EXPECT_NEAR(env.GetGlobal<float>("fx"), 1.f, 1e-5);
  EXPECT_EQ(env.GetGlobal<std::shared_ptr<Transform>>("back"), pool->transform());
  EXPECT_FALSE(env.GetGlobal<bool>("active"));
}

TEST_F(SceneObjectDicTest, ComponentsByTypeNameSkipInactiveChildren) {
  auto root = GameObject::Create("Root");
  auto on = GameObject::Create("On", root->transform());
  auto off = GameObject::Create("Off", root->transform());
  on->AddComponent<AudioSource>();
  off->AddComponent<AudioSource>();
  off->SetActive(false);
  auto deep = GameObject::Create("Deep", on->transform());
  deep->AddComponent<AudioSource>();
  env.SetGlobal("root", root);
  Run(R"(
    local id = D.Register(root)
    own = D.GetComponent(id, "Engine.AudioSource")
    first = D.GetComponentInChildren(id, "AudioSource")
    all = #D.GetComponentsInChildren(id, "Engine.AudioSource")
  )");
  EXPECT_EQ(env.GetGlobal<std::shared_ptr<AudioSource>>("own"), nullptr);
  EXPECT_EQ(env.GetGlobal<std::shared_ptr<AudioSource>>("first"), on->GetComponent<AudioSource>());
  EXPECT_EQ(env.GetGlobal<int>("all"), 2);
}

TEST_F(SceneObjectDicTest, UnknownAndDestroyedHandlesRaiseLuaErrors) {
  auto gone = GameObject::Create("Gone");
  env.SetGlobal("gone", gone);
  Run(R"(
    okUnknown, errUnknown = pcall(D.GetPosition, 42)
    D.Unregister(42)  -- ignored
    D.Destroy(42)     -- ignored
    goneId = D.Register(gone)
  )");
  DestroyImmediate(gone);
  Run(R"(
    okGone, errGone = pcall(D.GetName, goneId)
    D.Destroy(goneId)
    okAfter = pcall(D.GetName, goneId)
  )");
  EXPECT_FALSE(env.GetGlobal<bool>("okUnknown"));
  EXPECT_NE(env.GetGlobal<std::string>("errUnknown").find("'42'"), std::string::npos);
  EXPECT_FALSE(env.GetGlobal<bool>("okGone"));
  EXPECT_NE(env.GetGlobal<std::string>("errGone").find("destroyed"), std::string::npos);
  EXPECT_FALSE(env.GetGlobal<bool>("okAfter"));
}

TEST_F(SceneObjectDicTest, DestroyAllEmptiesTheTableAndTheCountGoesOn) {
  Run(R"(
    a = D.Instantiate("Units/soldier")
    b = D.Instantiate("Units/soldier")
    objA = D.GetSceneObject(a)
    D.DestroyAll()
    c = D.Register(objA)
  )");
  auto objA = env.GetGlobal<std::shared_ptr<GameObject>>("objA");
  EXPECT_FALSE(IsNull(objA));  // until the frame ends, as the engine destroys
  Tick();
  EXPECT_TRUE(IsNull(objA));
  EXPECT_EQ(env.GetGlobal<int>("c"), 3);
  EXPECT_EQ(SceneObjectDic::_dic.size(), 1u);
}

}  // namespace
