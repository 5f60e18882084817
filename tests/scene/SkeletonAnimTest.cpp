// Skeletal players: plays by name and track, one-shot completions, the
// outline block, the rounded bounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Renderers.h"
#include "platform/Runtime.h"
#include "platform/Skeleton.h"
#include "platform/Transform.h"
#include "scene/SkeletonAnimManager.h"
#include "scene/SkeletonAnimPlayer.h"
#include "scene/TestSkeletonAnim.h"

using namespace platform;
using Handler = SkeletonAnimationState::CompleteHandler;

namespace {

std::shared_ptr<SkeletonDataAsset> HeroData(float scale = 1) {
  auto asset = std::make_shared<SkeletonDataAsset>("hero");
  asset->scale = scale;
  asset->data.X = -12.5f;
  asset->data.Y = 3.4f;
  asset->data.Width = 80.5f;
  asset->data.Height = 120.49f;
  asset->data.Animations = {{"idle", 1.0f}, {"attack", 0.5f}, {"walk", 1.0f}};
  return asset;
}

class SkeletonAnimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hero = GameObject::Create("Hero");
    skeleton = hero->AddComponent<SkeletonAnimation>();
    skeleton->skeletonDataAsset = HeroData();
    auto outline = GameObject::Create("Outline", hero->transform());
    outline->AddComponent<SkeletonRenderCopy>();
    outlineRenderer = outline->AddComponent<MeshRenderer>();
    manager = hero->AddComponent<SkeletonAnimManager>();
  }
  void Frames(int n, float dt = 0.125f) {
    for (int i = 0; i < n; ++i) rt.Tick(dt);
  }
  Handler Count(std::vector<std::string>& into, std::string tag) {
    return Handler([&into, tag](std::shared_ptr<TrackEntry> e) { into.push_back(tag + ":" + e->AnimationName); });
  }
  std::shared_ptr<SkeletonAnimationState> State() { return skeleton->AnimationState(); }

  Runtime rt;
  std::shared_ptr<GameObject> hero;
  std::shared_ptr<SkeletonAnimation> skeleton;
  std::shared_ptr<MeshRenderer> outlineRenderer;
  std::shared_ptr<SkeletonAnimManager> manager;
  std::vector<std::string> calls;
};

TEST_F(SkeletonAnimTest, BoundsRoundHalfUpIntoTheRectAndAnchor) {
  EXPECT_EQ(manager->skeletonBoneRect, (RectInt{-12, 3, 81, 120}));
  EXPECT_EQ(manager->skeletonAnchor, Vector2(69, 123));
  EXPECT_EQ(manager->skeletonScale, Vector3(1, 1, 1));
  EXPECT_EQ(manager->_outLineMeshRenderer, outlineRenderer);

  auto other = GameObject::Create("Big");
  other->SetActive(false);
  other->AddComponent<SkeletonAnimation>()->skeletonDataAsset = HeroData(2);
  auto m = other->AddComponent<SkeletonAnimManager>();
  other->SetActive(true);
  EXPECT_EQ(m->skeletonBoneRect, (RectInt{-25, 7, 161, 241}));
  EXPECT_EQ(m->skeletonScale, Vector3(0.5f, 0.5f, 1));
}

TEST_F(SkeletonAnimTest, PlayWithACallbackLoopsOnTheManagerAndCallsBackOnceAtTheFirstLoopEnd) {
  manager->PlayAnim("attack", Count(calls, "a"));
  EXPECT_TRUE(skeleton->loop);
  EXPECT_EQ(manager->AnimationName(), "attack");
  Frames(3);
  EXPECT_TRUE(calls.empty());
  Frames(1);  // 0.5 s: the first loop ends
  EXPECT_EQ(calls, (std::vector<std::string>{"a:attack"}));
  Frames(8);  // two more loops complete
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_EQ(State()->GetCurrent(0)->Completions, 3);
  EXPECT_EQ(State()->CompleteHandlerCount(), 0u);
  EXPECT_FALSE(manager->AnimationStateComplete);

  // The player's (name, func) form does not loop.
  auto player = hero->AddComponent<Quor::SkeletonAnimPlayer>();
  EXPECT_EQ(player->Target(), skeleton);
  player->PlayAnim("walk", Count(calls, "p"));
  EXPECT_FALSE(State()->GetCurrent(0)->Loop);
  Frames(20);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:attack", "p:walk"}));
}

TEST_F(SkeletonAnimTest, OverlappingPlaysCallEachCallbackOnceAndLeaveNothingSubscribed) {
  std::vector<std::string> player;
  auto p = hero->AddComponent<Quor::SkeletonAnimPlayer>();
  manager->PlayAnim("attack", true, Count(calls, "first"));
  manager->PlayAnim("attack", true, Count(calls, "second"));
  p->PlayAnim("attack", true, Count(player, "player"));
  EXPECT_EQ(State()->CompleteHandlerCount(), 3u);
  Frames(4);
  EXPECT_EQ(calls, (std::vector<std::string>{"first:attack", "second:attack"}));
  EXPECT_EQ(player.size(), 1u);
  Frames(4);  // a further completion calls none of them
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_EQ(player.size(), 1u);
  EXPECT_EQ(State()->CompleteHandlerCount(), 0u);
  EXPECT_FALSE(manager->AnimationStateComplete);
  EXPECT_FALSE(p->_animationStateComplete);
}

TEST_F(SkeletonAnimTest, AnyTracksCompletionFiresTheCallback) {
  manager->PlayAnim(0, "idle", true);
  manager->PlayAnim(1, "attack", false, Count(calls, "t1"));
  manager->PlayAnim(0, "walk", true, Count(calls, "t0"));
  Frames(4);  // track 1 ends at 0.5 s and calls both
  EXPECT_EQ(calls, (std::vector<std::string>{"t1:attack", "t0:attack"}));
}

TEST_F(SkeletonAnimTest, StopAnimFadesOneTrackOutWhileTheOtherPlays) {
  manager->PlayAnim(0, "idle", true);
  manager->PlayAnim(1, "walk", true);
  Frames(2, 0.05f);
  manager->StopAnim(1, 0.2f);
  auto fading = State()->MixingFrom(1);
  ASSERT_TRUE(fading);
  EXPECT_EQ(fading->AnimationName, "walk");
  EXPECT_TRUE(State()->GetCurrent(1)->IsEmptyAnimation());
  Frames(2, 0.05f);
  EXPECT_NEAR(fading->Alpha, 0.5f, 1e-4);
  Frames(2, 0.05f);
  EXPECT_FALSE(State()->GetCurrent(1));
  EXPECT_FALSE(State()->MixingFrom(1));
  EXPECT_EQ(State()->GetCurrent(0)->AnimationName, "idle");
  EXPECT_NEAR(State()->GetCurrent(0)->TrackTime, 0.3f, 1e-5);
}

TEST_F(SkeletonAnimTest, TheNamePropertyStartsOnlyADifferentNameWhilePlayAnimAlwaysRestarts) {
  manager->PlayAnim("idle", true);
  Frames(2);
  auto entry = State()->GetCurrent(0);
  manager->SetAnimationName("idle");
  EXPECT_EQ(State()->GetCurrent(0), entry);
  manager->PlayAnim("idle", true);
  EXPECT_NE(State()->GetCurrent(0), entry);
  EXPECT_EQ(State()->GetCurrent(0)->TrackTime, 0);
  manager->SetAnimationName("walk");
  EXPECT_EQ(State()->GetCurrent(0)->AnimationName, "walk");
  manager->SetAnimationLoop(false);
  EXPECT_FALSE(manager->AnimationLoop());
}

TEST_F(SkeletonAnimTest, StrokeSettersTouchTheOutlineOnlyForANewValue) {
  manager->SetStrokeSizeProperty(3);  // the current value
  manager->SetStrokeColorProperty(Color{0, 0, 0, 1});
  EXPECT_EQ(outlineRenderer->PropertyBlockWrites(), 0);
  manager->SetStrokeSizeProperty(4);
  EXPECT_EQ(outlineRenderer->PropertyBlockWrites(), 1);
  EXPECT_EQ(outlineRenderer->PropertyBlock().GetFloat("_OutlineWidth"), 4);
  manager->SetStrokeColorProperty(Color{1, 0, 0, 1});
  EXPECT_EQ(outlineRenderer->PropertyBlock().GetColor("_OutlineColor"), (Color{1, 0, 0, 1}));
  manager->SetStrokeSize(6);  // applied, not stored
  EXPECT_EQ(outlineRenderer->PropertyBlock().GetFloat("_OutlineWidth"), 6);
  EXPECT_EQ(manager->strokeSize(), 4);
  manager->SetStrokeSizeProperty(6);  // differs from the stored 4
  EXPECT_EQ(outlineRenderer->PropertyBlockWrites(), 4);
}

TEST_F(SkeletonAnimTest, AnUnknownNameLogsAndSetsNothing) {
  LogCapture log;
  manager->PlayAnim("idle", true);
  manager->PlayAnim("nope", false, Count(calls, "x"));
  manager->PlayAnim(2, "nope", false, Count(calls, "y"));
  EXPECT_EQ(log.Count(LogType::Error), 2u);
  EXPECT_TRUE(log.Contains(LogType::Error, "Animation not found: nope"));
  EXPECT_EQ(manager->AnimationName(), "idle");
  EXPECT_EQ(State()->CompleteHandlerCount(), 0u);
  EXPECT_FALSE(State()->GetCurrent(2));
}

TEST(SkeletonAnim, WithoutASkeletonEveryOperationIsANoOp) {
  Runtime rt;
  LogCapture log;
  auto go = GameObject::Create("Bare");
  auto m = go->AddComponent<SkeletonAnimManager>();
  auto p = go->AddComponent<Quor::SkeletonAnimPlayer>();
  auto t = go->AddComponent<TestSkeletonAnim>();
  m->PlayAnim("idle", Handler([](std::shared_ptr<TrackEntry>) {}));
  m->PlayAnim(1, "idle", true);
  m->StopAnim(1, 0.2f);
  m->SetStrokeSizeProperty(9);
  p->PlayAnim("idle", true, Handler([](std::shared_ptr<TrackEntry>) {}));
  t->Play();
  rt.Tick(1);
  EXPECT_EQ(m->AnimationName(), "");
  EXPECT_FALSE(m->AnimationLoop());
  EXPECT_FALSE(p->Target());
  EXPECT_TRUE(t->AnimationNameList().empty());
  EXPECT_EQ(log.Count(LogType::Error), 1u);  // the manager's missing skeleton, once
}

TEST(SkeletonAnim, PlayerTargetsAndTheUiTester) {
  Runtime rt;
  auto ui = GameObject::Create("UiHero");
  auto graphic = ui->AddComponent<SkeletonGraphic>();
  graphic->skeletonDataAsset = HeroData();
  auto world = GameObject::Create("World")->AddComponent<SkeletonAnimation>();
  world->skeletonDataAsset = HeroData();

  // A target preset before creation supplies its state.
  ui->SetActive(false);
  auto p = ui->AddComponent<Quor::SkeletonAnimPlayer>();
  p->SetTarget(world);
  ui->SetActive(true);
  EXPECT_EQ(p->_animationState, world->AnimationState());
  p->SetTarget(graphic);  // a script write re-takes the state
  p->PlayAnim("walk", true);
  EXPECT_EQ(graphic->AnimationState()->GetCurrent(0)->AnimationName, "walk");
  p->SetTarget(ui->transform());
  EXPECT_FALSE(p->_animationState);

  auto tester = ui->AddComponent<TestSkeletonAnim>();
  tester->skeletonGraphic = graphic;
  EXPECT_EQ(tester->AnimationNameList(), (std::vector<std::string>{"idle", "attack", "walk"}));
  tester->AnimationName = "attack";
  tester->Play();
  auto e = graphic->AnimationState()->GetCurrent(0);
  EXPECT_EQ(e->AnimationName, "attack");
  EXPECT_FALSE(e->Loop);
}

}  // namespace
