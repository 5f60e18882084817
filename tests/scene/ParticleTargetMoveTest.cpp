// Icon particles flown to a point on real time.
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ParticleSystem.h"
#include "platform/Runtime.h"
#include "platform/SpriteAtlas.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "scene/ParticleTargetMove.h"

using namespace platform;

namespace {

class ParticleTargetMoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fx = GameObject::Create("Fx");
    ps = fx->AddComponent<ParticleSystem>();
    ps->stopAction = ParticleSystemStopAction::Callback;
    // A lifetime of 100 s outlasts each run, so a particle that disappears has arrived rather than
    // expired.
    ps->startLifetime = 100;
    ps->emission.rateOverTimeMultiplier = 12;
    renderer = fx->AddComponent<ParticleSystemRenderer>();
  }
  void TearDown() override { Time::SetTimeScale(1); }
  std::shared_ptr<ParticleTargetMove> Add(bool oncePar = false) {
    // Fields are set before Awake, as a template sets them.
    auto go = fx;
    go->SetActive(false);
    auto m = go->AddComponent<ParticleTargetMove>();
    m->oncePar = oncePar;
    // Counts the stop reports, so a test can tell an arrival from a stop made inside Play.
    m->SetStopAction([this] { ++callbacks; });
    go->SetActive(true);
    return m;
  }
  void Frame(float dt = 0.02f) { rt.Tick(dt, dt); }

  Runtime rt;
  std::shared_ptr<GameObject> fx;
  std::shared_ptr<ParticleSystem> ps;
  std::shared_ptr<ParticleSystemRenderer> renderer;
  int callbacks = 0;
};

TEST_F(ParticleTargetMoveTest, ABatchTenAwayArrivesAfterAboutThreeSecondsOfPullOnRealTime) {
  Time::SetTimeScale(0);  // everything runs on real time
  auto m = Add();
  EXPECT_EQ(m->originEmissionRate, 12);
  EXPECT_EQ(m->arrPar.size(), 1000u);
  m->Play(Vector3{10, 0, 0}, 1);
  EXPECT_TRUE(ps->useUnscaledTime);
  EXPECT_EQ(ps->particleCount(), 1);
  // -1 stands for not seen yet; both times are counted in whole frames of 0.02 s.
  double pullStart = -1, arrived = -1;
  double t = 0;
  // 400 frames are 8 s, well past the 4.1 s or so that delay and flight take; a batch that never
  // arrives ends the loop and fails the assertion below.
  for (int f = 0; f < 400 && arrived < 0; ++f) {
    Frame();
    t += 0.02;
    if (pullStart < 0 && m->isActive) pullStart = t;
    if (callbacks > 0) arrived = t;
  }
  ASSERT_GT(pullStart, 0);
  EXPECT_NEAR(pullStart, 1.02, 0.021);
  ASSERT_GT(arrived, 0);
  // 0.1t + t^2 = 10 gives t = 3.11; the frame-wise sum gets there a little sooner.
  EXPECT_NEAR(arrived - pullStart, 3.08, 0.06);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_EQ(ps->emission.rateOverTimeMultiplier, 0);  // no new particles once one arrived
  // One more second shows that the report comes once and that the pull state is reset.
  for (int f = 0; f < 50; ++f) Frame();
  EXPECT_EQ(callbacks, 1);
  EXPECT_FALSE(m->isActive);
  EXPECT_EQ(m->speedAdd, 0);
}

TEST_F(ParticleTargetMoveTest, ASecondPlayDuringTheDelayWaitsAFullNewDelay) {
  auto m = Add();
  m->Play(Vector3{10, 0, 0}, 3);
  for (int f = 0; f < 25; ++f) Frame();  // 0.5 s into the first delay
  m->Play(Vector3{0, 10, 0}, 3);
  EXPECT_EQ(m->wPos, Vector3(0, 10, 0));
  for (int f = 0; f < 40; ++f) Frame();  // past where the first delay ended
  EXPECT_FALSE(m->isActive);
  for (int f = 0; f < 12; ++f) Frame();
  EXPECT_TRUE(m->isActive);
  EXPECT_EQ(ps->particleCount(), 6);  // the earlier batch flies to the new point too
  EXPECT_EQ(callbacks, 0);            // the stop inside Play did not report
}

TEST_F(ParticleTargetMoveTest, EmissionIsRestoredOnEveryPlayInBothModes) {
  auto m = Add();
  m->Play(Vector3{0.05f, 0, 0}, 1);
  // The target is only 0.05 away, so 60 frames (1.2 s) cover the delay and the short flight.
  for (int f = 0; f < 60 && callbacks == 0; ++f) Frame();
  ASSERT_EQ(callbacks, 1);
  EXPECT_EQ(ps->emission.rateOverTimeMultiplier, 0);
  m->Play(Vector3{1, 0, 0}, 1);
  EXPECT_EQ(ps->emission.rateOverTimeMultiplier, 12);

  auto burstFx = GameObject::Create("Burst");
  burstFx->SetActive(false);
  auto bps = burstFx->AddComponent<ParticleSystem>();
  auto bm = burstFx->AddComponent<ParticleTargetMove>();
  bm->oncePar = true;
  burstFx->SetActive(true);
  ASSERT_EQ(bps->emission.burstCount(), 1);  // a system without a burst gets one
  EXPECT_EQ(bps->emission.GetBurst(0).count, 30);
  EXPECT_FLOAT_EQ(bps->emission.GetBurst(0).repeatInterval, 0.01f);
  EXPECT_EQ(bm->originEmissionRate, 30);
  // The local burst is a copy, so the new count reaches the system only through SetBurst.
  auto burst = bps->emission.GetBurst(0);
  burst.count = 2;
  bps->emission.SetBurst(0, burst);
  bm->Play(Vector3{1, 0, 0}, 4);
  EXPECT_EQ(bps->emission.GetBurst(0).count, 30);
  // The number of particles comes from the count given to Play, 4, and not from the burst's
  // restored 30.
  EXPECT_EQ(bps->particleCount(), 4);
}

TEST_F(ParticleTargetMoveTest, PlayTowardATransformTakesItsPositionAtTheCall) {
  auto m = Add();
  auto goal = GameObject::Create("Goal");
  goal->transform()->SetPosition({3, 4, 5});
  m->Play(goal->transform(), 2);
  goal->transform()->SetPosition({-9, 0, 0});
  EXPECT_EQ(m->wPos, Vector3(3, 4, 5));
  EXPECT_EQ(ps->particleCount(), 2);
  // Test() plays with the target and count fields: 5 more particles join the first 2, and the
  // goal's position is read afresh.
  m->target = goal->transform();
  m->count = 5;
  m->Test();
  EXPECT_EQ(m->wPos, Vector3(-9, 0, 0));
  EXPECT_EQ(ps->particleCount(), 7);
}

TEST_F(ParticleTargetMoveTest, TheIconGoesThroughThePropertyBlock) {
  auto m = Add();
  auto icon = std::make_shared<Texture>("icon_gold", 64, 64);
  auto sprite = std::make_shared<Sprite>("gem", "items");
  sprite->texture = std::make_shared<Texture>("gem_tex", 32, 32);
  m->SetIcon(icon);
  EXPECT_EQ(renderer->PropertyBlock().GetTexture("_BaseMap"), icon);
  // The name is looked up at each SetIcon, so the sprite's texture goes in under the new one.
  m->textureName = "_MainTex";
  m->SetIcon(sprite);
  EXPECT_EQ(renderer->PropertyBlock().GetTexture("_MainTex"), sprite->texture);
  EXPECT_EQ(renderer->PropertyBlock().GetTexture("_BaseMap"), icon);  // earlier overrides kept
}

TEST(ParticleTargetMove, BezierNextDropsZ) {
  Runtime rt;
  LogCapture quiet;  // no particle system here
  auto m = GameObject::Create("Fx")->AddComponent<ParticleTargetMove>();
  // The control point is passed third, after both ends. At t = 0.5 both x and y come to 3; z would
  // be 0.25 * 7 + 0.5 * -4 + 0.25 * 9 = 2 if it were kept, so the 0 shows that it is dropped.
  const Vector3 p0{1, 2, 7}, p1{5, -2, 9}, c{3, 6, -4};
  struct Case {
    float t;
    Vector3 expected;
  };
  const Case cases[] = {
      {0, {1, 2, 0}},
      {1, {5, -2, 0}},
      {0.5f, {0.25f * 1 + 0.5f * 3 + 0.25f * 5, 0.25f * 2 + 0.5f * 6 + 0.25f * -2, 0}},
  };
  for (const auto& k : cases) {
    Vector3 v = m->bezierNext(p0, p1, c, k.t);
    EXPECT_NEAR(v.x, k.expected.x, 1e-5) << k.t;
    EXPECT_NEAR(v.y, k.expected.y, 1e-5) << k.t;
    EXPECT_EQ(v.z, 0) << k.t;
  }
}

TEST(ParticleTargetMove, WithoutAParticleSystemItLogsAndDoesNothing) {
  Runtime rt;
  LogCapture log;
  auto m = GameObject::Create("Empty")->AddComponent<ParticleTargetMove>();
  m->Play(Vector3{1, 1, 1}, 3);
  m->Play(Vector3{1, 1, 1}, 3);
  // 2 s is past the start delay of about 1 s, so a pull that had been scheduled would be active by
  // now.
  rt.Tick(2, 2);
  EXPECT_FALSE(m->isActive);
  EXPECT_TRUE(log.Contains(LogType::Error, "no particle system"));
  // Two calls to Play, one error: the absent system is reported only once.
  EXPECT_EQ(log.Count(LogType::Error), 1u);
}

}  // namespace
