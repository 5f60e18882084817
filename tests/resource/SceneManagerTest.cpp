// Scene switches through the "Loading" scene, frame by frame over scene
// bundles built by the bundle builder, and over the built-in scene list.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "LoaderFixture.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/lua/LuaBind.h"
#include "resource/SceneManager.h"
#include "support/LuaText.h"

namespace {

using Quor::Resource::Scenes::SceneManager;

const char* kLoadingScene = R"({"name":"Loading","objects":[
    {"name":"Loader","components":[{"type":"Quor.Resource.Scenes.SceneLoader"}]}]})";
std::string MapScene(const std::string& name) {
  return R"({"name":")" + name + R"(","objects":[{"name":")" + name + R"(Root"}]})";
}

class SceneManagerTest : public resource_test::LoaderFixture {
 protected:
  void SetUp() override {
    LoaderFixture::SetUp();
    Author("ConfigBundle/bundle.txt", "[" + Rule("Scenes", 1) + "]");
    Author("Scenes/Battle/Map1.scene.json", MapScene("Map1"));
    Author("Scenes/Battle/Map10.scene.json", MapScene("Map10"));
  }
  void TearDown() override {
    if (auto m = SceneManager::Peek()) platform::DestroyImmediate(m->gameObject());
    platform::Time::SetTimeScale(1);
    LoaderFixture::TearDown();
  }
  void StartWithLoading() {
    Author("Scenes/Loading/Loading.scene.json", kLoadingScene);
    Start();
  }
  static platform::SceneManager& Engine() { return platform::Runtime::Current().Scenes(); }
  static std::string Active() { return Engine().GetActiveScene()->name(); }

  // Frames until the manager reports done (or the limit), with what each frame showed.
  struct Frame {
    std::string scene;
    bool done;
  };
  std::vector<Frame> Run(int frames) {
    std::vector<Frame> out;
    auto m = SceneManager::Inst();
    for (int i = 0; i < frames; ++i) {
      Tick();
      out.push_back({Active(), m->IsDone});
    }
    return out;
  }
};

TEST_F(SceneManagerTest, PickTable) {
  using Paths = std::vector<std::string>;
  struct Case {
    Paths paths;
    const char* name;
    const char* picked;
  } cases[] = {
      {{"A/Scenes/Town/Inn.scene", "A/Scenes/Battle/Map01.scene"}, "Battle/Map01", "A/Scenes/Battle/Map01.scene"},
      {{"A/Scenes/Battle/Map10.scene", "A/Scenes/Battle/Map1.scene"}, "Battle/Map1", "A/Scenes/Battle/Map1.scene"},
      {{"A/Scenes/Battle/Map10.scene"}, "Battle/Map1", "A/Scenes/Battle/Map10.scene"},  // contains
      {{"A/Scenes/X/First.scene", "A/Scenes/X/Second.scene"}, "Other", "A/Scenes/X/First.scene"},
      {{}, "Any", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(SceneManager::PickScenePath(c.paths, c.name), c.picked) << c.name;
}

TEST_F(SceneManagerTest, SwitchHopsThroughLoadingAndIsDoneOnlyAfterTheTarget) {
  StartWithLoading();
  auto m = SceneManager::Inst();
  platform::LogCapture log;
  EXPECT_EQ(m->Load("Battle/Map1"), nullptr);
  EXPECT_EQ(m->CurSceneName, "Battle/Map1");
  auto frames = Run(12);
  size_t loadingAt = frames.size(), targetAt = frames.size();
  for (size_t i = 0; i < frames.size(); ++i) {
    if (frames[i].scene == "Loading" && loadingAt == frames.size()) loadingAt = i;
    if (frames[i].scene == "Map1" && targetAt == frames.size()) targetAt = i;
  }
  ASSERT_LT(loadingAt, targetAt);
  ASSERT_LT(targetAt, frames.size());
  for (size_t i = 0; i < targetAt; ++i) EXPECT_FALSE(frames[i].done) << "frame " << i;
  EXPECT_TRUE(frames.back().done);
  EXPECT_EQ(m->Progress, 1.0f);
  EXPECT_FALSE(m->IsFailed());
  EXPECT_EQ(m->CurOpration(), nullptr);  // forgotten once done

  EXPECT_TRUE(log.Contains(platform::LogType::Log, "开始加载场景：Scenes/Loading/Loading"));
  EXPECT_TRUE(log.Contains(platform::LogType::Log, "开始加载场景：Scenes/Battle/Map1"));
  EXPECT_TRUE(log.Contains(platform::LogType::Log, "场景加载成功! : Loading,耗时："));
  EXPECT_TRUE(log.Contains(platform::LogType::Log, "场景加载成功! : Map1,耗时："));
  EXPECT_EQ(Engine().GetActiveScene()->path(), "Assets/BundleResources/Scenes/Battle/Map1.scene");

  // The name shared as a prefix picks its own scene.
  m->Load("Battle/Map10");
  Run(12);
  EXPECT_EQ(Active(), "Map10");
  EXPECT_TRUE(m->IsDone);
}

TEST_F(SceneManagerTest, WithoutBundlesTheLastPartNamesTheScene) {
  setting->SetUsedAssetBundle(false);
  Start();
  ASSERT_TRUE(Engine().AddBuiltInScene("Loading", nlohmann::json::parse(kLoadingScene)));
  ASSERT_TRUE(Engine().AddBuiltInScene("Map01", nlohmann::json::parse(MapScene("Map01"))));
  auto m = SceneManager::Inst();
  m->Load("Battle/Map01");
  Run(12);
  EXPECT_EQ(Active(), "Map01");
  EXPECT_TRUE(m->IsDone);
}

TEST_F(SceneManagerTest, MissingTargetBundleFailsWithoutReportingDone) {
  StartWithLoading();
  auto m = SceneManager::Inst();
  platform::LogCapture log;
  m->Load("Nowhere");
  Run(12);
  EXPECT_EQ(Active(), "Loading");
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "Bundle 场景加载失败：Scenes/Nowhere"));
  EXPECT_TRUE(m->IsFailed());
  EXPECT_FALSE(m->IsDone);
  EXPECT_EQ(m->CurOpration(), nullptr);

  // A new switch starts clean.
  m->Load("Battle/Map1");
  EXPECT_FALSE(m->IsFailed());
  Run(12);
  EXPECT_EQ(Active(), "Map1");
}

TEST_F(SceneManagerTest, MissingLoadingBundleFailsTheFirstHop) {
  Start();  // no "Loading" scene was built
  auto m = SceneManager::Inst();
  platform::LogCapture log;
  std::string before = Active();
  m->Load("Battle/Map1");
  Run(8);
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "Bundle 场景加载失败：Scenes/Loading/Loading"));
  EXPECT_TRUE(m->IsFailed());
  EXPECT_FALSE(m->IsDone);
  EXPECT_EQ(Active(), before);
}

TEST_F(SceneManagerTest, SecondLoadMidSwitchResetsAndBothRoutinesRun) {
  StartWithLoading();
  auto m = SceneManager::Inst();
  platform::LogCapture log;
  m->Load("Nowhere");
  Tick();
  m->MarkFailed();  // as a failed first hop would have left it
  m->Progress = 0.5f;
  m->Load("Battle/Map10");
  EXPECT_EQ(m->Progress, 0);
  EXPECT_FALSE(m->IsFailed());
  EXPECT_EQ(platform::Runtime::Current().RoutineCount(*m), 2);
  Run(16);
  size_t hops = 0;
  for (const auto& t : log.Texts(platform::LogType::Log))
    if (t == "开始加载场景：Scenes/Loading/Loading") ++hops;
  EXPECT_EQ(hops, 2u);  // the first switch was not cancelled
  EXPECT_EQ(Active(), "Map10");
  EXPECT_TRUE(m->IsDone);
}

TEST_F(SceneManagerTest, PausedGameWaitsAtTheFirstPhysicsStep) {
  StartWithLoading();
  auto m = SceneManager::Inst();
  platform::LogCapture log;
  platform::Time::SetTimeScale(0);
  m->Load("Battle/Map1");
  Run(10);
  EXPECT_FALSE(log.Contains("开始加载场景："));
  platform::Time::SetTimeScale(1);
  Run(12);
  EXPECT_EQ(Active(), "Map1");
}

TEST_F(SceneManagerTest, ScriptsSwitchAndWatch) {
  StartWithLoading();
  platform::lua::LuaEnv env;
  EXPECT_EQ(quortest::FirstText(env, R"(
    local m = CS.Quor.Resource.Scenes.SceneManager.Inst
    local op = m:Load('Battle/Map1')
    return tostring(op) .. ' ' .. tostring(m.IsDone) .. ' ' .. tostring(m.IsFailed) .. ' ' .. m.CurSceneName)"),
            "nil false false Battle/Map1");
  Run(12);
  EXPECT_EQ(quortest::FirstText(env, R"(
    local m = CS.Quor.Resource.Scenes.SceneManager.Inst
    return tostring(m.IsDone) .. ' ' .. tostring(m.Progress))"),
            "true 1.0");
}

}  // namespace
