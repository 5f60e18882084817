// Clip animations and particle systems moved by hand on unscaled time.
#include <gtest/gtest.h>

#include "platform/Animation.h"
#include "platform/AnimationClip.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Runtime.h"
#include "platform/Time.h"
#include "scene/AnimationRealPlay.h"
#include "scene/ParticleSystemRealPlay.h"

using namespace platform;

namespace {

struct AnimFixture {
  Runtime rt;
  std::shared_ptr<GameObject> go = GameObject::Create("Fx");
  std::shared_ptr<Animation> anim;
  std::shared_ptr<AnimationRealPlay> player;
  AnimFixture(WrapMode mode, float length) {
    go->SetActive(false);
    anim = go->AddComponent<Animation>();
    anim->SetClip(std::make_shared<AnimationClip>("pop", length, mode));
    player = go->AddComponent<AnimationRealPlay>();
    go->SetActive(true);
    Time::SetTimeScale(0);
  }
  ~AnimFixture() { Time::SetTimeScale(1); }
  float Shown() const { return anim->GetState("pop")->normalizedTime(); }
  float LastSample() const { return anim->Samples().empty() ? -1 : anim->Samples().back().normalizedTime; }
};

TEST(AnimationRealPlay, WrapModesSetTheNormalisedTimeFromTheSharedClock) {
  struct Case {
    WrapMode mode;
    float length;
    int quarters;  // 0.25 s frames of real time at time scale 0
    float shown;
    bool playing;
  };
  const Case cases[] = {
      {WrapMode::Once, 2, 8, 1.0f, true},   // exactly at the end: still shown
      {WrapMode::Once, 2, 9, 0.0f, false},  // past it: stopped and rewound
      {WrapMode::Default, 2, 9, 0.0f, false},
      {WrapMode::Loop, 1, 6, 1.5f, true},   // unwrapped: the sampler wraps
      {WrapMode::PingPong, 1, 2, 0.5f, true},
      {WrapMode::PingPong, 1, 4, 1.0f, true},
      {WrapMode::PingPong, 1, 6, 0.5f, true},
      {WrapMode::PingPong, 1, 8, 0.0f, true},
      {WrapMode::ClampForever, 1, 6, 1.5f, true},
      {WrapMode::Loop, 0, 3, 0.0f, true},   // a zero-length clip shows its start
      {WrapMode::Once, 0, 1, 0.0f, false},  // and still ends at once
  };
  for (const auto& c : cases) {
    AnimFixture f(c.mode, c.length);
    f.player->Play();
    for (int i = 0; i < c.quarters; ++i) f.rt.Tick(0.25f);
    // What is shown is what it sampled; a stopped clip is rewound.
    const float shown = c.playing ? f.LastSample() : f.Shown();
    EXPECT_NEAR(shown, c.shown, 1e-5) << static_cast<int>(c.mode) << " " << c.length << " " << c.quarters;
    EXPECT_EQ(f.anim->isPlaying(), c.playing) << static_cast<int>(c.mode) << " " << c.quarters;
    if (!c.playing) {
      EXPECT_EQ(f.player->_time, 0);
    }
  }
}

TEST(AnimationRealPlay, GameTimeModeHoldsAtTimeScaleZeroAndReplayKeepsTheClock) {
  AnimFixture f(WrapMode::Loop, 1);
  f.player->unScaledTime = false;
  f.player->Play();
  for (int i = 0; i < 4; ++i) f.rt.Tick(0.25f);
  EXPECT_EQ(f.player->_time, 0);
  EXPECT_EQ(f.Shown(), 0);

  f.player->unScaledTime = true;
  for (int i = 0; i < 2; ++i) f.rt.Tick(0.25f);
  f.player->Play();  // while running: the clock goes on
  f.rt.Tick(0.25f);
  EXPECT_NEAR(f.player->_time, 0.75f, 1e-6);
  EXPECT_NEAR(f.Shown(), 0.75f, 1e-6);
  f.anim->Stop();
  f.rt.Tick(0.25f);  // a frame without playback resets it
  EXPECT_EQ(f.player->_time, 0);
}

TEST(ParticleSystemRealPlay, SimulatesOnUnscaledTimeAndRestartFreezesTheEffect) {
  struct Case {
    bool unscaled, restart;
    int expected;  // particles after 1 s in 0.25 s frames at time scale 0
  };
  const Case cases[] = {{true, false, 4}, {false, false, 0}, {true, true, 1}};
  for (const auto& c : cases) {
    Runtime rt;
    Time::SetTimeScale(0);
    auto go = GameObject::Create("Fx");
    go->SetActive(false);
    auto ps = go->AddComponent<ParticleSystem>();
    ps->emission.rateOverTimeMultiplier = 4;
    ps->startLifetime = 10;
    ps->loop = true;
    auto child = GameObject::Create("Spark", go->transform())->AddComponent<ParticleSystem>();
    child->emission.rateOverTimeMultiplier = 4;
    child->startLifetime = 10;
    child->loop = true;
    auto player = go->AddComponent<ParticleSystemRealPlay>();
    player->unScaledTime = c.unscaled;
    player->restart = c.restart;
    go->SetActive(true);
    for (int i = 0; i < 4; ++i) rt.Tick(0.25f);
    EXPECT_EQ(ps->particleCount(), c.expected) << c.unscaled << c.restart;
    EXPECT_EQ(child->particleCount(), c.expected) << "children too";
    Time::SetTimeScale(1);
  }
}

}  // namespace
