// One-job effect players on pooled and delayed templates.
#include <gtest/gtest.h>

#include "core/startup/Main.h"
#include "platform/Animation.h"
#include "platform/AnimationClip.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/ParticleSystem.h"
#include "platform/PlayableDirector.h"
#include "platform/RenderPipeline.h"
#include "platform/Renderers.h"
#include "platform/Runtime.h"
#include "platform/Shader.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "scene/AttachUICamera.h"
#include "scene/DelayShow.h"
#include "scene/ParticlePlay.h"
#include "scene/PlayAnimOnStart.h"
#include "scene/PlayableDelay.h"
#include "scene/TrailClear.h"
#include "scene/UVscroll.h"

using namespace platform;

namespace {

class SmallEffects : public ::testing::Test {
 protected:
  void TearDown() override {
    Time::SetTimeScale(1);
    Shader::UninstallAll();
    RenderPipeline::SetDebugPanelEnabled(false);
  }
  void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) rt.Tick(dt);
  }
  Runtime rt;
};

// A trail that was hidden and moved while pooled.
std::vector<std::vector<Vector3>> PooledTrail(Runtime& rt, bool withClear) {
  auto go = GameObject::Create("Arrow");
  auto trail = go->AddComponent<TrailRenderer>();
  if (withClear) go->AddComponent<TrailClear>();
  go->transform()->SetPosition({0, 0, 0});
  rt.Tick(0.02f);
  go->transform()->SetPosition({1, 0, 0});
  rt.Tick(0.02f);
  go->SetActive(false);  // back to the pool
  go->transform()->SetPosition({50, 0, 0});
  rt.Tick(0.02f);
  go->SetActive(true);  // spawned at its new place
  rt.Tick(0.02f);
  go->transform()->SetPosition({51, 0, 0});
  rt.Tick(0.02f);
  return trail->Streaks();
}

TEST_F(SmallEffects, APooledTrailDrawsNoSegmentFromItsOldPlace) {
  auto plain = PooledTrail(rt, false);
  ASSERT_EQ(plain.size(), 1u);  // the engine joins the old and new places
  EXPECT_EQ(plain[0].front(), Vector3(0, 0, 0));
  EXPECT_EQ(plain[0].back(), Vector3(51, 0, 0));

  auto cleared = PooledTrail(rt, true);
  ASSERT_EQ(cleared.size(), 1u);
  EXPECT_EQ(cleared[0].front(), Vector3(51, 0, 0));  // hidden for the spawn frame, cleared at its end
  EXPECT_EQ(cleared[0].back(), Vector3(51, 0, 0));
  for (const auto& p : cleared[0]) EXPECT_GE(p.x, 50);
}

TEST_F(SmallEffects, UVscrollOffsetIsGameTimeTimesSpeedWhateverTheFrames) {
  Shader::Install("Fx/Scroll");
  auto go = GameObject::Create("Water");
  go->SetActive(false);
  auto rend = go->AddComponent<MeshRenderer>();
  auto base = Material::Create(Shader::Find("Fx/Scroll"));
  auto water = Material::Create(Shader::Find("Fx/Scroll"));
  rend->SetSharedMaterials({base, water});
  auto scroll = go->AddComponent<UVscroll>();
  scroll->materialId = 1;
  go->SetActive(true);
  Frames(100, 0.05f);   // 5 s
  Frames(10, 0.25f);    // 7.5 s
  Frames(25, 0.1f);     // 10 s
  const Vector2 offset = rend->materials()[1]->GetTextureOffset("_MainTex");
  EXPECT_NEAR(offset.x, 5, 1e-3);
  EXPECT_NEAR(offset.y, 5, 1e-3);
  EXPECT_EQ(rend->materials()[0]->GetTextureOffset("_MainTex"), Vector2(0));
  EXPECT_EQ(water->GetTextureOffset("_MainTex"), Vector2(0));  // the shared asset is left alone
}

TEST_F(SmallEffects, TemplatesMissingTheirPartsLogOnceAndDoNothing) {
  LogCapture log;
  auto go = GameObject::Create("Water");
  go->SetActive(false);
  go->AddComponent<MeshRenderer>();
  go->AddComponent<UVscroll>()->materialId = 2;
  go->SetActive(true);
  auto bare = GameObject::Create("Bare");
  bare->AddComponent<UVscroll>();
  bare->AddComponent<ParticlePlay>();
  bare->AddComponent<TrailClear>();
  Frames(10);
  bare->SetActive(false);
  bare->SetActive(true);  // a re-enable does not log again
  Frames(2);
  EXPECT_EQ(log.Count(LogType::Error), 4u);
  EXPECT_TRUE(log.Contains(LogType::Error, "materialId 2"));
}

TEST_F(SmallEffects, ParticlePlayAndPlayAnimOnStartPlayWhenEnabled) {
  auto go = GameObject::Create("Burst");
  go->SetActive(false);
  auto ps = go->AddComponent<ParticleSystem>();
  ps->loop = true;
  go->AddComponent<ParticlePlay>();
  auto anim = go->AddComponent<Animation>();
  anim->SetClip(std::make_shared<AnimationClip>("pop", 1, WrapMode::Once));
  anim->playAutomatically = false;
  go->AddComponent<PlayAnimOnStart>()->anim = anim;
  go->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
  Frames(1);
  EXPECT_EQ(anim->PlayCalls(), 2);  // enabled, then started
  go->SetActive(false);
  ps->Stop();
  go->SetActive(true);
  Frames(1);
  EXPECT_EQ(anim->PlayCalls(), 3);  // later enables play once
  EXPECT_TRUE(ps->isPlaying());
}

TEST_F(SmallEffects, DelayShowShowsItsChildAfterTheDelayOfGameTimeOnlyOnce) {
  auto make = [](const char* name) {
    auto go = GameObject::Create(name);
    auto child = GameObject::Create("Body", go->transform());
    go->SetActive(false);
    auto d = go->AddComponent<DelayShow>();
    d->root = child->transform();
    go->SetActive(true);
    return child;
  };
  auto child = make("Fx");
  EXPECT_FALSE(child->activeSelf());
  Frames(4);  // 0.08 s
  EXPECT_FALSE(child->activeSelf());
  Frames(2);
  EXPECT_TRUE(child->activeSelf());

  // A second spawn of the same object shows at once (it acts only when
  // created and started).
  auto fx = child->transform()->parent()->gameObject();
  fx->SetActive(false);
  fx->SetActive(true);
  EXPECT_TRUE(child->activeSelf());

  Time::SetTimeScale(0);
  auto paused = make("Paused");
  Frames(100);
  EXPECT_FALSE(paused->activeSelf());
}

TEST_F(SmallEffects, PlayableDelayPlaysTheDirectorAfterTheDelay) {
  auto go = GameObject::Create("Cutscene");
  go->SetActive(false);
  auto director = go->AddComponent<PlayableDirector>();
  auto delay = go->AddComponent<PlayableDelay>();
  auto timeline = std::make_shared<TimelineAsset>("intro", 3);
  delay->asset = timeline;
  go->SetActive(true);
  Frames(1);  // started: the asset is given, the wait begins
  EXPECT_EQ(director->playableAsset, timeline);
  EXPECT_EQ(director->PlayCount(), 0);
  Frames(9);  // 0.2 s in all
  EXPECT_EQ(director->PlayCount(), 0);
  Frames(2);
  EXPECT_EQ(director->PlayCount(), 1);
  EXPECT_EQ(director->LastPlayed(), timeline);
  go->SetActive(false);
  go->SetActive(true);
  Frames(20);
  EXPECT_EQ(director->PlayCount(), 1);  // not replayed on re-enable
}

TEST_F(SmallEffects, AttachUICameraWithoutTheHostWarnsAndCreatesNothing) {
  LogCapture log;
  auto go = GameObject::Create("SceneCamera");
  auto cam = go->AddComponent<Camera>();
  go->SetActive(false);
  go->AddComponent<AttachUICamera>()->enableRuntimeUI = true;
  go->SetActive(true);
  EXPECT_TRUE(log.Contains(LogType::Warning, "no Quor.Main"));
  EXPECT_FALSE(Quor::Main::Peek());
  for (const auto& o : rt.Objects()) EXPECT_FALSE(o->GetComponent<Quor::Main>()) << o->Name();
  EXPECT_TRUE(RenderPipeline::debugPanelEnabled());
  Frames(2);
  EXPECT_TRUE(CameraPipelineData::Of(cam)->cameraStack.empty());
}

TEST_F(SmallEffects, AttachUICameraStacksTheHostsUiCameraOnceWhenCreated) {
  LogCapture quiet;  // the start-up object reports its missing settings
  Quor::Main::IronSourceTest = true;  // keeps its start routine waiting
  auto host = GameObject::Create("Main");
  host->SetActive(false);
  auto main = host->AddComponent<Quor::Main>();
  auto uiCam = GameObject::Create("UICamera")->AddComponent<Camera>();
  main->ui_cam = uiCam;
  host->SetActive(true);

  auto go = GameObject::Create("SceneCamera");
  auto cam = go->AddComponent<Camera>();
  go->SetActive(false);
  go->AddComponent<AttachUICamera>();
  go->SetActive(true);
  Frames(3);
  const auto& stack = CameraPipelineData::Of(cam)->cameraStack;
  ASSERT_EQ(stack.size(), 1u);
  EXPECT_EQ(stack[0], uiCam);
  EXPECT_FALSE(RenderPipeline::debugPanelEnabled());
  go->SetActive(false);
  go->SetActive(true);
  Frames(2);
  EXPECT_EQ(stack.size(), 1u);  // only when created
  Quor::Main::IronSourceTest = false;
}

}  // namespace
