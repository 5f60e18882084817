// Effects advance with the clocks: a one-shot ends after its duration, a
// loop never does, unscaled ones run at time scale 0.
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Runtime.h"
#include "platform/Time.h"

using namespace platform;

namespace {

struct Case {
  const char* name;
  bool loop, unscaled;
  float timeScale;
  int stopsAfter;  // frames of 0.1 s until it stops; -1: still playing after 20
};

class ParticlePlayback : public ::testing::TestWithParam<Case> {};

TEST_P(ParticlePlayback, EndsWhenItsDurationIsUsedUp) {
  const auto& c = GetParam();
  Runtime rt;
  Time::SetTimeScale(c.timeScale);
  auto ps = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
  ps->duration = 0.35f;
  ps->loop = c.loop;
  ps->useUnscaledTime = c.unscaled;
  ps->Play();
  int stopped = -1;
  for (int f = 1; f <= 20 && stopped < 0; ++f) {
    rt.Tick(0.1f, 0.1);
    if (!ps->isPlaying()) stopped = f;
  }
  Time::SetTimeScale(1);
  EXPECT_EQ(stopped, c.stopsAfter);
}

INSTANTIATE_TEST_SUITE_P(Particles, ParticlePlayback,
                         ::testing::Values(Case{"OneShot", false, false, 1, 4}, Case{"Loop", true, false, 1, -1},
                                           Case{"PausedGameTime", false, false, 0, -1},
                                           Case{"UnscaledWhilePaused", false, true, 0, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParticleSystem, DisablingStopsAndAnInactiveObjectPlaysNothing) {
  Runtime rt;
  auto go = GameObject::Create("Fx");
  auto ps = go->AddComponent<ParticleSystem>();
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  ps->SetEnabled(false);
  EXPECT_TRUE(ps->isStopped());
  ps->SetEnabled(true);
  go->SetActive(false);
  ps->Play();
  EXPECT_FALSE(ps->isPlaying());
}

}  // namespace
