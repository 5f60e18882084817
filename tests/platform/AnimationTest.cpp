// Animation state holders advancing with the runtime's clocks: the legacy
// clip animation, the named-state player and the animator with its
// override controller.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Animation.h"
#include "platform/Animator.h"
#include "platform/AnimatorOverrideController.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/NamedAnimationPlayer.h"
#include "platform/Runtime.h"
#include "platform/Time.h"

namespace {

using platform::AnimationClip;
using platform::GameObject;
using platform::WrapMode;

std::shared_ptr<AnimationClip> Clip(const std::string& name, float length, WrapMode wrap = WrapMode::Default) {
  return std::make_shared<AnimationClip>(name, length, wrap);
}

class AnimationTest : public ::testing::Test {
 protected:
  platform::Runtime rt_;
};

TEST_F(AnimationTest, LegacyStatesFollowTheirWrapMode) {
  struct Case {
    WrapMode wrap;
    bool playingAfter;
    float timeAfter;  // after 1.25 s of a 1 s clip
  };
  const Case cases[] = {
      {WrapMode::Once, false, 0},     // stopped and rewound
      {WrapMode::Default, false, 0},  // the animation's own mode: once
      {WrapMode::Loop, true, 1.25f},  // runs on; normalized time above 1
      {WrapMode::ClampForever, true, 1},
  };
  for (const auto& c : cases) {
    auto anim = GameObject::Create("anim")->AddComponent<platform::Animation>();
    anim->AddClip(Clip("walk", 1, c.wrap), "walk");
    ASSERT_TRUE(anim->Play("walk"));
    for (int i = 0; i < 5; ++i) rt_.Tick(0.25f);
    auto s = anim->GetState("walk");
    EXPECT_EQ(s->enabled, c.playingAfter) << static_cast<int>(c.wrap);
    EXPECT_FLOAT_EQ(s->time, c.timeAfter) << static_cast<int>(c.wrap);
  }
}

TEST_F(AnimationTest, LegacyAnimationRunsOnScaledTimeOnlyWhileEnabled) {
  auto anim = GameObject::Create("anim")->AddComponent<platform::Animation>();
  anim->AddClip(Clip("a", 2), "a");
  anim->AddClip(Clip("b", 2), "b");
  anim->Play("a");
  rt_.Tick(0.5f);
  EXPECT_FLOAT_EQ(anim->GetState("a")->time, 0.5f);
  platform::Time::SetTimeScale(0);
  rt_.Tick(0.5f);
  EXPECT_FLOAT_EQ(anim->GetState("a")->time, 0.5f);
  platform::Time::SetTimeScale(1);
  anim->SetEnabled(false);
  rt_.Tick(0.5f);
  EXPECT_FLOAT_EQ(anim->GetState("a")->time, 0.5f);
  anim->SetEnabled(true);

  // Playing another state stops and rewinds the first; playing a running one
  // keeps its time.
  anim->Play("b");
  EXPECT_FALSE(anim->IsPlaying("a"));
  EXPECT_FLOAT_EQ(anim->GetState("a")->time, 0);
  rt_.Tick(0.5f);
  anim->Play("b");
  EXPECT_FLOAT_EQ(anim->GetState("b")->time, 0.5f);
  anim->Sample();
  ASSERT_EQ(anim->Samples().size(), 1u);
  EXPECT_FLOAT_EQ(anim->Samples()[0].normalizedTime, 0.25f);

  platform::LogCapture log;
  EXPECT_FALSE(anim->Play("missing"));
  EXPECT_TRUE(log.Contains(platform::LogType::Warning, "missing"));
  EXPECT_TRUE(anim->isPlaying());
}

class PlayerTest : public AnimationTest {
 protected:
  PlayerTest() {
    player = GameObject::Create("panel")->AddComponent<platform::NamedAnimationPlayer>();
    player->AddClip(Clip("enter", 0.5f));
    player->AddClip(Clip("leave", 1));
  }
  std::shared_ptr<platform::NamedAnimationPlayer> player;
  std::vector<std::string> ends;
};

TEST_F(PlayerTest, EndFiresOnceAtTheClipLengthOnUnscaledTime) {
  auto s = player->Play("enter");
  ASSERT_TRUE(s);
  s->endAction = [&] { ends.push_back("enter"); };
  platform::Time::SetTimeScale(0);  // panels animate while the game is paused
  rt_.Tick(0.25f);
  EXPECT_TRUE(ends.empty());
  EXPECT_TRUE(s->isPlaying());
  rt_.Tick(0.25f);  // exactly the length
  EXPECT_EQ(ends, std::vector<std::string>{"enter"});
  EXPECT_FALSE(s->isPlaying());
  rt_.Tick(1);
  EXPECT_EQ(ends.size(), 1u);
  EXPECT_EQ(player->Play("nope"), nullptr);
}

TEST_F(PlayerTest, PlayingCancelsPendingEndsAndRestartsFromTheStart) {
  auto leave = player->Play("leave");
  leave->endAction = [&] { ends.push_back("leave"); };
  rt_.Tick(0.5f);
  // Entered again before the leave clip ended: the leave end never comes.
  auto enter = player->Play("enter");
  EXPECT_FALSE(leave->isPlaying());
  rt_.Tick(1);
  EXPECT_TRUE(ends.empty());

  // Replaying the same state restarts it and drops its old action too.
  leave = player->Play("leave");
  leave->endAction = [&] { ends.push_back("first"); };
  rt_.Tick(0.75f);
  leave = player->Play("leave");
  EXPECT_FLOAT_EQ(leave->time, 0);
  leave->endAction = [&] { ends.push_back("second"); };
  rt_.Tick(0.75f);
  EXPECT_TRUE(ends.empty());
  rt_.Tick(0.25f);
  EXPECT_EQ(ends, std::vector<std::string>{"second"});
}

TEST_F(PlayerTest, EndActionsMayChainAndFailWithoutStoppingThePlayer) {
  // An end that plays the next clip: the next one runs its full length.
  auto enter = player->Play("enter");
  enter->endAction = [&] {
    ends.push_back("enter");
    player->Play("leave")->endAction = [&] { ends.push_back("leave"); };
  };
  rt_.Tick(0.5f);
  EXPECT_EQ(ends, std::vector<std::string>{"enter"});
  EXPECT_FLOAT_EQ(player->GetState("leave")->time, 0);
  rt_.Tick(1);
  EXPECT_EQ(ends.size(), 2u);

  // A throwing action is logged; later ends still fire.
  platform::LogCapture log;
  player->Play("enter")->endAction = [] { throw std::runtime_error("boom"); };
  rt_.Tick(0.5f);
  EXPECT_TRUE(log.Contains(platform::LogType::Exception, "boom"));
  player->Play("enter")->endAction = [&] { ends.push_back("again"); };
  player->Finish("enter");  // ended by hand
  EXPECT_EQ(ends.back(), "again");
}

TEST_F(PlayerTest, DisabledOrDestroyedPlayersDoNotAdvance) {
  player->Play("enter")->endAction = [&] { ends.push_back("enter"); };
  player->SetEnabled(false);
  EXPECT_FALSE(player->CanPlay("enter"));
  rt_.Tick(1);
  EXPECT_TRUE(ends.empty());
  player->SetEnabled(true);
  EXPECT_TRUE(player->CanPlay("enter"));
  platform::Destroy(player->gameObject());
  rt_.Tick(0.1f);
  rt_.Tick(1);
  EXPECT_TRUE(ends.empty());
}

TEST_F(AnimationTest, AnimatorStatesPlayTheOverriddenClips) {
  auto idle = Clip("idle", 2, WrapMode::Loop);
  auto attack = Clip("attack", 1);
  auto base = std::make_shared<platform::RuntimeAnimatorController>("base");
  base->SetLayers({{"Base", {{"Idle", idle}, {"Attack", attack}}}, {"Upper", {{"Wave", attack}}}});
  auto over = std::make_shared<platform::AnimatorOverrideController>(base, "hero");

  auto animator = GameObject::Create("model")->AddComponent<platform::Animator>();
  animator->SetRuntimeAnimatorController(over);
  EXPECT_EQ(animator->layerCount(), 2);
  EXPECT_TRUE(animator->HasState(1, "Wave"));
  EXPECT_FALSE(animator->HasState(0, "Wave"));
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Idle");  // the default state
  rt_.Tick(0.5f);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);

  ASSERT_TRUE(animator->Play("Attack"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
  // Overriding a clip changes every state that plays it, on every layer.
  auto slash = Clip("slash", 0.5f);
  over->SetClip("attack", slash);
  EXPECT_EQ(over->GetClip("attack"), slash);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).clip, slash);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 0.5f);
  ASSERT_TRUE(animator->Play("Wave", 1));
  rt_.Tick(0.25f);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(1).normalizedTime, 0.5f);
  EXPECT_EQ(base->animationClips().size(), 2u);
  EXPECT_EQ(over->animationClips(), (std::vector<std::shared_ptr<AnimationClip>>{idle, slash}));

  // A null clip removes the override; unknown names are logged and ignored.
  over->SetClip("attack", nullptr);
  EXPECT_EQ(over->GetClip("attack"), attack);
  platform::LogCapture log;
  over->SetClip("jump", slash);
  EXPECT_TRUE(log.Contains(platform::LogType::Warning, "jump"));
  EXPECT_EQ(over->overridesCount(), 0);
  EXPECT_EQ(over->GetClip("jump"), nullptr);
  EXPECT_FALSE(animator->Play("Jump"));
}

}  // namespace
