// Effects advance with the clocks: a one-shot ends after its duration, a
// loop never does, unscaled ones run at time scale 0.
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/MonoBehaviour.h"
#include "platform/Transform.h"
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

namespace {

// Counts the stopped messages its object receives.
class StopListener : public MonoBehaviour {
  QUOR_OBJECT(StopListener, "Test.StopListener", MonoBehaviour)
 public:
  static void Describe(TypeBuilder<StopListener>& b) {
    b.Message("OnParticleSystemStopped", &StopListener::OnStopped);
  }
  int stops = 0;
  void OnStopped() { ++stops; }
};

struct Fx {
  Runtime rt;
  std::shared_ptr<GameObject> go = GameObject::Create("Fx");
  std::shared_ptr<ParticleSystem> ps = go->AddComponent<ParticleSystem>();
  std::shared_ptr<StopListener> listener = go->AddComponent<StopListener>();
  Fx() {
    ps->stopAction = ParticleSystemStopAction::Callback;
    ps->startLifetime = 0.5f;
  }
  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) rt.Tick(dt, dt);
  }
};

}  // namespace

TEST(ParticleSystem, StopKeepsLiveParticlesAndTheStoppedMessageGoesOutOncePerEntry) {
  Fx f;
  f.ps->Emit(3);  // while stopped: they live, the system is not stopped
  EXPECT_EQ(f.ps->particleCount(), 3);
  EXPECT_FALSE(f.ps->isStopped());
  f.Frames(4);
  EXPECT_EQ(f.ps->particleCount(), 3);
  EXPECT_EQ(f.listener->stops, 0);
  f.Frames(2);
  EXPECT_EQ(f.ps->particleCount(), 0);
  EXPECT_TRUE(f.ps->isStopped());
  EXPECT_EQ(f.listener->stops, 1);
  f.ps->Stop();  // already stopped: no second message
  f.Frames(2);
  EXPECT_EQ(f.listener->stops, 1);

  f.ps->emission.rateOverTimeMultiplier = 10;
  f.ps->loop = true;
  f.ps->Play();
  f.Frames(3);
  ASSERT_GT(f.ps->particleCount(), 0);
  f.ps->Stop();  // stops emitting, keeps the batch alive: no message yet
  EXPECT_FALSE(f.ps->isPlaying());
  EXPECT_GT(f.ps->particleCount(), 0);
  EXPECT_EQ(f.listener->stops, 1);
  f.Frames(6);
  EXPECT_EQ(f.ps->particleCount(), 0);
  EXPECT_EQ(f.listener->stops, 2);
}

TEST(ParticleSystem, RateAndBurstsEmitAtTheEmitterUpToTheCap) {
  struct Case {
    float rate;
    ParticleBurst burst;  // count 0: none
    int maxParticles;
    int expected;         // alive after one 1 s cycle in 1/8 s frames
  };
  const Case cases[] = {
      {10, {0, 0, 1, 0.01f}, 1000, 10},
      {0, {0, 5, 3, 0.2f}, 1000, 15},   // at 0, 0.2 and 0.4 s
      {0, {0.5f, 4, 0, 0.25f}, 1000, 12},  // 0.5, 0.75 and 1.0 s: for ever, within the cycle
      {10, {0, 5, 3, 0.2f}, 12, 12},
  };
  for (const auto& c : cases) {
    Fx f;
    f.go->transform()->SetPosition({1, 2, 3});
    f.ps->startLifetime = 10;
    f.ps->duration = 1;
    f.ps->maxParticles = c.maxParticles;
    f.ps->startVelocity = {0, 1, 0};
    f.ps->emission.rateOverTimeMultiplier = c.rate;
    if (c.burst.count > 0) {
      f.ps->emission.SetBurstCount(1);
      f.ps->emission.SetBurst(0, c.burst);
    }
    f.ps->Play();
    f.Frames(8, 0.125f);
    EXPECT_EQ(f.ps->particleCount(), c.expected) << c.rate << " " << c.burst.count;
    std::vector<Particle> buffer(2000);
    int n = f.ps->GetParticles(buffer);
    ASSERT_EQ(n, c.expected);
    EXPECT_EQ(buffer[0].position.x, 1.0f);
    EXPECT_GT(buffer[0].position.y, 2.0f);  // moved up by its velocity
  }
}

TEST(ParticleSystem, ParticlesWrittenBackReplaceTheLiveOnesAndSpentOnesDrop) {
  Fx f;
  f.ps->startLifetime = 10;
  f.ps->Emit(4);
  std::vector<Particle> buffer(8);
  ASSERT_EQ(f.ps->GetParticles(buffer), 4);
  buffer[1].position = {5, 0, 0};
  buffer[2].remainingLifetime = 0;
  f.ps->SetParticles(buffer, 4);
  ASSERT_EQ(f.ps->particleCount(), 3);
  std::vector<Particle> back(8);
  f.ps->GetParticles(back);
  EXPECT_EQ(back[1].position, Vector3(5, 0, 0));
  std::vector<Particle> small(2);
  EXPECT_EQ(f.ps->GetParticles(small), 2);  // no more than the buffer holds
}

TEST(ParticleSystem, SimulateAdvancesWithChildrenAndPauses) {
  Fx f;
  auto child = GameObject::Create("Spark", f.go->transform())->AddComponent<ParticleSystem>();
  for (auto& ps : {f.ps, child}) {
    ps->startLifetime = 10;
    ps->emission.rateOverTimeMultiplier = 10;
    ps->loop = true;
  }
  f.ps->Simulate(0.5f, true, false);
  EXPECT_EQ(f.ps->particleCount(), 5);
  EXPECT_EQ(child->particleCount(), 5);
  EXPECT_TRUE(f.ps->isPaused());
  f.Frames(5);  // paused: the runtime leaves it alone
  EXPECT_EQ(f.ps->particleCount(), 5);
  f.ps->Simulate(0.5f, false, false);
  EXPECT_EQ(f.ps->particleCount(), 10);
  EXPECT_EQ(child->particleCount(), 5);
  f.ps->Simulate(0.3f, true, true);  // restart: from an empty first cycle
  EXPECT_EQ(f.ps->particleCount(), 3);
  EXPECT_EQ(child->particleCount(), 3);
}
