#include "platform/Tween.h"

#include <gtest/gtest.h>

#include <cmath>

#include "RuntimeFixture.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RoutineScheduler.h"
#include "platform/Time.h"

using namespace platform;

namespace {

class Tweening : public testrt::RuntimeTest {
 protected:
  float value = 0;
  std::shared_ptr<Tweener<float>> FloatTo(float end, float duration) {
    return Tweens::To<float>([this] { return value; }, [this](const float& v) { value = v; }, end, duration);
  }
  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) rt.Tick(dt);
  }
};

TEST(EaseCurves, EndPointsMidpointsAndOvershoot) {
  for (int i = 0; i < kEaseCount; ++i) {
    const auto e = static_cast<Ease>(i);
    EXPECT_NEAR(Evaluate(e, 0), 0, 1e-6) << i;
    EXPECT_NEAR(Evaluate(e, 1), 1, 1e-5) << i;
  }
  for (Ease e : {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutSine, Ease::InOutExpo, Ease::InOutCirc,
                 Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce})
    EXPECT_NEAR(Evaluate(e, 0.5f), 0.5f, 1e-5) << static_cast<int>(e);
  EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0) << "Back overshoots below the start";
  EXPECT_TRUE(std::isnan(Evaluate(Ease::InCirc, 1.5f))) << "the formula as given; callers guard";
  for (float t = 0; t <= 1.0001f; t += 0.01f) {
    const float v = Evaluate(Ease::InOutCirc, std::min(t, 1.0f));
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 1);
  }
  EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(99), 0.3f), 0.3f) << "unknown curves are linear";
}

TEST_F(Tweening, ReadsTheStartOnTheFirstStepAndWritesTheEndExactly) {
  auto t = FloatTo(0.7f, 1.0f);
  t->SetEase(Ease::Linear);
  value = 0.1f;  // changed after creation: the start is read when it starts
  rt.Tick(0.5f);
  EXPECT_NEAR(value, 0.4f, 1e-6);
  rt.Tick(0.75f);
  EXPECT_EQ(value, 0.7f);
  EXPECT_FALSE(t->IsActive()) << "auto-kill";
  EXPECT_TRUE(t->IsComplete());
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(Tweening, ShortcutDefaultsAreOutQuadOneLoopAutoKillScaled) {
  auto t = FloatTo(1, 1);
  EXPECT_EQ(t->ease(), Ease::OutQuad);
  EXPECT_EQ(t->Loops(), 1);
  EXPECT_TRUE(t->AutoKill());
  EXPECT_FALSE(t->IsIndependentUpdate());
  EXPECT_TRUE(t->Id().empty());
  EXPECT_EQ(Tweens::NewSequence()->ease(), Ease::Linear);
}

TEST_F(Tweening, TimeScaleZeroFreezesOnlyScaledTweens) {
  float other = 0;
  auto scaled = FloatTo(1, 1);
  auto independent = Tweens::To<float>([&] { return other; }, [&](const float& v) { other = v; }, 1, 1);
  independent->SetUpdate(true);
  Time::SetTimeScale(0);
  Frames(5);
  EXPECT_EQ(value, 0);
  EXPECT_GT(other, 0);
  Frames(6);
  EXPECT_EQ(other, 1);
  EXPECT_FALSE(independent->IsActive());
  EXPECT_TRUE(scaled->IsActive());
  Time::SetTimeScale(1);
}

TEST_F(Tweening, LoopsRestartYoyoAndIncremental) {
  struct Case {
    LoopType type;
    std::vector<float> expected;  // after each 0.5 s frame
  };
  for (const Case& c : {Case{LoopType::Restart, {0.5f, 0, 0.5f, 1}}, Case{LoopType::Yoyo, {0.5f, 1, 0.5f, 0}},
                        Case{LoopType::Incremental, {0.5f, 1, 1.5f, 2}}}) {
    value = 0;
    int steps = 0;
    auto t = FloatTo(1, 1);
    t->SetEase(Ease::Linear).SetLoops(2, c.type).OnStepComplete([&] { ++steps; });
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
      rt.Tick(0.5f);
      seen.push_back(value);
    }
    EXPECT_EQ(seen, c.expected) << static_cast<int>(c.type);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(t->IsActive());
  }
}

TEST_F(Tweening, DelayLeavesTheValueUntouchedThenStartsFromTheCurrentValue) {
  auto t = FloatTo(10, 1);
  t->SetEase(Ease::Linear).SetDelay(1);
  rt.Tick(0.5f);
  value = 4;
  rt.Tick(0.5f);
  EXPECT_EQ(value, 4) << "the delay is not over before the frame that ends it";
  rt.Tick(0.5f);
  EXPECT_FLOAT_EQ(value, 7);
}

TEST_F(Tweening, EndlessYoyoCompletesToItsLegsEndAndKillIsSafeInsideCallbacks) {
  auto t = FloatTo(1, 1);
  t->SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  Frames(15);  // 1.5 s: on the way back
  EXPECT_NEAR(value, 0.5f, 1e-5);
  int kills = 0;
  t->OnKill([&] { ++kills; });
  t->Complete();
  EXPECT_EQ(value, 0) << "the backward leg ends at the start value";
  EXPECT_FALSE(t->IsActive());
  EXPECT_EQ(kills, 1);

  value = 0;
  std::shared_ptr<Tweener<float>> self = FloatTo(1, 1);
  int updates = 0;
  self->OnUpdate([&] {
    ++updates;
    self->Kill();
    self->Kill(true);
  });
  Frames(3);
  EXPECT_EQ(updates, 1);
  EXPECT_FALSE(self->IsActive());
  self.reset();
}

TEST_F(Tweening, KillByTargetWithOrWithoutCompletionAndDestroyedTargetsDieQuietly) {
  auto go = GameObject::Create("Target");
  float a = 0, b = 0;
  auto ta = Tweens::To<float>([&] { return a; }, [&](const float& v) { a = v; }, 5, 1);
  auto tb = Tweens::To<float>([&] { return b; }, [&](const float& v) { b = v; }, 5, 1);
  ta->SetTarget(go);
  tb->SetTarget(go);
  auto other = FloatTo(5, 1);
  rt.Tick(0.1f);
  EXPECT_TRUE(Tweens::IsTweening(go));
  EXPECT_EQ(Tweens::Kill(go, true), 2);
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b, 5);
  EXPECT_TRUE(other->IsActive());

  auto tc = Tweens::To<float>([&] { return a; }, [&](const float& v) { a = v; }, 0, 1);
  tc->SetTarget(go);
  bool called = false;
  tc->OnComplete([&] { called = true; }).OnKill([&] { called = true; });
  Destroy(go);
  rt.Tick(0.1f);  // destroyed at the end of this frame
  const float before = a;
  rt.Tick(0.1f);
  EXPECT_EQ(a, before);
  EXPECT_FALSE(tc->IsActive());
  EXPECT_FALSE(called) << "no callbacks for a target that is gone";
}

TEST_F(Tweening, SequencesPlaceAppendJoinIntervalsAndCallbacks) {
  float x = 0, y = 0;
  std::vector<std::string> log;
  auto seq = Tweens::NewSequence();
  auto tx = Tweens::To<float>([&] { return x; }, [&](const float& v) { x = v; }, 1, 1);
  auto ty = Tweens::To<float>([&] { return y; }, [&](const float& v) { y = v; }, 2, 1);
  auto tx2 = Tweens::To<float>([&] { return x; }, [&](const float& v) { x = v; }, 3, 1);
  tx->SetEase(Ease::Linear);
  ty->SetEase(Ease::Linear);
  tx2->SetEase(Ease::Linear);
  seq->AppendCallback([&] { log.push_back("start"); })
      .Append(tx)
      .Join(ty)
      .AppendInterval(0.5f)
      .AppendCallback([&] { log.push_back("mid"); })
      .Append(tx2);
  seq->OnComplete([&] { log.push_back("done"); });
  EXPECT_FLOAT_EQ(seq->Duration(), 2.5f);
  EXPECT_TRUE(tx->IsNested());
  EXPECT_EQ(Tweens::ActiveCount(), 1u) << "nested tweens are driven by their sequence";
  rt.Tick(0.5f);
  EXPECT_FLOAT_EQ(x, 0.5f);
  EXPECT_FLOAT_EQ(y, 1);
  rt.Tick(1.0f);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "mid"}));
  rt.Tick(0.5f);
  EXPECT_FLOAT_EQ(x, 2) << "the second tween starts from where the first ended";
  rt.Tick(0.6f);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "mid", "done"}));
  EXPECT_FALSE(seq->IsActive());
  EXPECT_FALSE(tx->IsActive());
}

TEST_F(Tweening, ASequenceSwitchedToIndependentDrivesTweensAppendedEarlier) {
  auto seq = Tweens::NewSequence();
  seq->Append(FloatTo(1, 1));
  seq->AppendInterval(1).SetUpdate(true);
  Time::SetTimeScale(0);
  rt.Tick(0.5f);
  EXPECT_GT(value, 0);
  Time::SetTimeScale(1);
}

TEST_F(Tweening, RestartingSequenceLoopsRewindTheirTweens) {
  auto seq = Tweens::NewSequence();
  auto t = FloatTo(1, 1);
  t->SetEase(Ease::Linear);
  seq->Append(t).SetLoops(2, LoopType::Restart);
  rt.Tick(0.75f);
  EXPECT_FLOAT_EQ(value, 0.75f);
  rt.Tick(0.5f);
  EXPECT_FLOAT_EQ(value, 0.25f) << "the second loop starts again from the start value";
  rt.Tick(1.0f);
  EXPECT_EQ(value, 1);
  EXPECT_FALSE(seq->IsActive());
}

TEST_F(Tweening, SpeedBasedRelativeAndPerTweenTimeScale) {
  value = 2;
  auto t = FloatTo(10, 4);  // 4 units per second
  t->SetEase(Ease::Linear).SetSpeedBased();
  rt.Tick(1);
  EXPECT_FLOAT_EQ(value, 6);
  EXPECT_FLOAT_EQ(t->Duration(), 2);
  rt.Tick(1);
  EXPECT_EQ(value, 10);

  value = 1;
  auto r = FloatTo(2, 1);
  r->SetEase(Ease::Linear).SetRelative();
  r->timeScale = 2;
  rt.Tick(0.25f);
  EXPECT_FLOAT_EQ(value, 2);
  rt.Tick(0.5f);
  EXPECT_EQ(value, 3);
}

TEST_F(Tweening, ARoutineWaitEndsOnCompletionOrKill) {
  auto go = GameObject::Create("Runner");
  auto host = go->AddComponent<testrt::Recorder>();
  for (bool kill : {false, true}) {
    auto t = FloatTo(1, 1);
    bool resumed = false;
    auto wait = t->WaitForCompletion();
    host->StartCoroutine([](std::shared_ptr<AsyncOperation> w, bool* flag) -> Routine {
      co_yield w;
      *flag = true;
    }(wait, &resumed));
    rt.Tick(0.5f);
    EXPECT_FALSE(resumed);
    if (kill) t->Kill();
    else rt.Tick(0.6f);
    rt.Tick(0.1f);
    EXPECT_TRUE(resumed) << kill;
  }
}

TEST_F(Tweening, ValueKinds) {
  Color c{0, 0, 0, 1};
  auto tc = Tweens::To<Color>([&] { return c; }, [&](const Color& v) { c = v; }, Color{1, 0.5f, 0, 0}, 1);
  tc->SetEase(Ease::Linear);
  Vector3 p{0};
  auto tp = Tweens::To<Vector3>([&] { return p; }, [&](const Vector3& v) { p = v; }, Vector3(2, 4, 6), 1);
  tp->SetEase(Ease::Linear);
  std::int64_t n = 0;
  auto tn = Tweens::To<std::int64_t>([&] { return n; }, [&](const std::int64_t& v) { n = v; },
                                     std::numeric_limits<std::int64_t>::max(), 1);
  tn->SetEase(Ease::Linear);
  rt.Tick(0.5f);
  EXPECT_EQ(c, (Color{0.5f, 0.25f, 0, 0.5f}));
  EXPECT_EQ(p, Vector3(1, 2, 3));
  EXPECT_GT(n, 0);
  rt.Tick(0.5f);
  EXPECT_EQ(n, std::numeric_limits<std::int64_t>::max()) << "saturates and ends exactly";
}

// A plain tweener takes the pass's short step; a snapping twin (identity
// snap) takes the full one. Both must give the same values and callbacks,
// bit for bit, through loops, yoyo legs, delays, pauses, jumps, restarts and
// time bases.
TEST_F(Tweening, PlainTweenersStepExactlyAsTheFullPath) {
  struct Case {
    Ease ease;
    int loops;
    LoopType type;
    bool independent;
    float delay;
    float timeScale;
  };
  const Case cases[] = {
      {Ease::OutQuad, -1, LoopType::Restart, false, 0, 1},  {Ease::InOutSine, -1, LoopType::Yoyo, true, 0, 1},
      {Ease::OutBounce, 3, LoopType::Yoyo, false, 0.3f, 1}, {Ease::InBack, 2, LoopType::Restart, true, 0, 0.7f},
      {Ease::Linear, 1, LoopType::Restart, false, 0, 1},    {Ease::OutElastic, 4, LoopType::Restart, false, 0.05f, 2},
  };
  // The last frame passes several loops at once and ends every finite case.
  const float dts[] = {0.1f, 0.37f, 0.016f, 0.5f, 0.25f, 0.033f, 0.61f, 0.2f, 0.45f, 0.016f, 0.9f, 0.3f, 20};
  Time::SetTimeScale(0.5f);  // scaled and unscaled time differ
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    struct Twin {
      float value = 0.25f, bare = -1;
      Vector3 point{1, 2, 3};
      int updates = 0, steps = 0, completes = 0, vectorSteps = 0;
      std::shared_ptr<Tweener<float>> f, g;  // g has no callbacks at all
      std::shared_ptr<Tweener<Vector3>> v;
    };
    Twin twins[2];
    for (int i = 0; i < 2; ++i) {
      Twin& w = twins[i];
      w.f = Tweens::To<float>([&w] { return w.value; }, [&w](const float& x) { w.value = x; }, 3.5f, 0.8f);
      w.g = Tweens::To<float>([&w] { return w.bare; }, [&w](const float& x) { w.bare = x; }, 2, 0.8f);
      w.v = Tweens::To<Vector3>([&w] { return w.point; }, [&w](const Vector3& x) { w.point = x; }, Vector3(-4, 0, 9),
                                0.8f);
      const std::shared_ptr<Tween> all[] = {w.f, w.g, w.v};
      for (const auto& t : all) {
        t->SetEase(c.ease).SetLoops(c.loops, c.type).SetDelay(c.delay).SetUpdate(c.independent);
        t->timeScale = c.timeScale;
      }
      w.f->OnUpdate([&w] { ++w.updates; }).OnStepComplete([&w] { ++w.steps; }).OnComplete([&w] { ++w.completes; });
      w.v->OnStepComplete([&w] { ++w.vectorSteps; });  // loop callbacks without an update callback
      if (i == 1) {
        w.f->SetSnap([](const float& x) { return x; });
        w.g->SetSnap([](const float& x) { return x; });
        w.v->SetSnap([](const Vector3& x) { return x; });
      }
    }
    for (size_t frame = 0; frame < std::size(dts); ++frame) {
      if (frame == 4)
        for (Twin& w : twins) w.f->Pause(), w.g->Pause(), w.v->Pause();
      if (frame == 6)
        for (Twin& w : twins) w.f->Play(), w.g->Play(), w.v->Play();
      if (frame == 8)
        for (Twin& w : twins) w.f->Goto(0.5f, true), w.g->Goto(0.5f, true), w.v->Goto(0.5f, true);
      if (frame == 10)  // back into the delay
        for (Twin& w : twins) w.f->Restart(), w.g->Restart(), w.v->Restart();
      rt.Tick(dts[frame]);
      SCOPED_TRACE(frame);
      EXPECT_EQ(twins[0].value, twins[1].value);
      EXPECT_EQ(twins[0].bare, twins[1].bare);
      EXPECT_EQ(twins[0].g->IsActive(), twins[1].g->IsActive());
      EXPECT_EQ(twins[0].point, twins[1].point);
      EXPECT_EQ(twins[0].updates, twins[1].updates);
      EXPECT_EQ(twins[0].steps, twins[1].steps);
      EXPECT_EQ(twins[0].completes, twins[1].completes);
      EXPECT_EQ(twins[0].vectorSteps, twins[1].vectorSteps);
      EXPECT_EQ(twins[0].f->IsActive(), twins[1].f->IsActive());
      EXPECT_EQ(twins[0].f->Elapsed(), twins[1].f->Elapsed());
      EXPECT_EQ(twins[0].v->CompletedLoops(), twins[1].v->CompletedLoops());
    }
    EXPECT_GT(twins[0].updates, 0);
    if (c.loops > 0) {
      EXPECT_EQ(twins[0].completes, 1);
    }
    Tweens::KillAll();
  }
  Time::SetTimeScale(1);
}

// A setter that kills its own tween ends it on the spot: no update callback
// for that frame and nothing more written.
TEST_F(Tweening, ASetterThatKillsItsTweenEndsItAtOnce) {
  int writes = 0, updates = 0;
  std::shared_ptr<Tweener<float>> t;
  t = Tweens::To<float>([] { return 0.0f; },
                        [&](const float&) {
                          if (++writes == 2) t->Kill();
                        },
                        1, 1);
  t->OnUpdate([&] { ++updates; });
  for (int i = 0; i < 4; ++i) rt.Tick(0.1f);
  EXPECT_EQ(writes, 2);
  EXPECT_EQ(updates, 1);
  EXPECT_FALSE(t->IsActive());
}

TEST_F(Tweening, ACallbackThatThrowsIsLoggedAndTheTweenGoesOn) {
  LogCapture log;
  auto t = FloatTo(1, 1);
  t->OnUpdate([] { throw std::runtime_error("boom"); });
  rt.Tick(0.5f);
  rt.Tick(0.6f);
  EXPECT_EQ(value, 1);
  EXPECT_TRUE(log.Contains(LogType::Error, "Tween callback failed: boom"));
}

TEST_F(Tweening, WarningsFollowTheLogLevel) {
  LogCapture log;
  Tweens::Warn("Material property not found: _X");
  Tweens::SetLogLevel(TweenLogLevel::ErrorsOnly);
  Tweens::Warn("Material property not found: _Y");
  EXPECT_TRUE(log.Contains(LogType::Warning, "Material property not found: _X"));
  EXPECT_FALSE(log.Contains("_Y"));
}

}  // namespace

namespace {

class TweenKinds : public testrt::RuntimeTest {
 protected:
  std::shared_ptr<Tweener<float>> Linear(float& v, UpdateType kind) {
    auto t = Tweens::To<float>([&v] { return v; }, [&v](const float& x) { v = x; }, 1, 1);
    t->SetEase(Ease::Linear).SetUpdate(kind);
    return t;
  }
};

}  // namespace

TEST_F(TweenKinds, EachKindStepsInItsOwnPhaseAlsoAfterASwitchMidFlight) {
  float normal = 0, late = 0, fixed = 0;
  auto tn = Linear(normal, UpdateType::Normal);
  auto tl = Linear(late, UpdateType::Late);
  auto tf = Linear(fixed, UpdateType::Fixed);
  float lateSeenBeforeLatePhase = -1;
  rt.AddPhaseHook(Phase::Routines, [&] { lateSeenBeforeLatePhase = late; });
  rt.Tick(0.05f);  // two fixed steps of 0.02
  EXPECT_NEAR(normal, 0.05f, 1e-6);
  EXPECT_NEAR(late, 0.05f, 1e-6);
  EXPECT_NEAR(fixed, 0.04f, 1e-6);
  EXPECT_EQ(lateSeenBeforeLatePhase, 0) << "a late tween moves after the updates";

  // Switched between frames: each moves on with its new kind at once.
  tl->SetUpdate(UpdateType::Normal);
  tn->SetUpdate(UpdateType::Fixed);
  tf->SetUpdate(UpdateType::Late);
  rt.Tick(0.05f);  // 0.1 in all: three more fixed steps (0.06 of fixed time since the start)
  EXPECT_NEAR(lateSeenBeforeLatePhase, 0.1f, 1e-6) << "now a normal tween";
  EXPECT_NEAR(normal, 0.05f + 0.06f, 1e-5);
  EXPECT_NEAR(fixed, 0.04f + 0.05f, 1e-5);

  // Switched from inside its own callback during a pass: it is stepped again
  // by the pass of its new kind in the same frame, and only there afterwards.
  int steps = 0;
  tl->OnUpdate([&] {
    if (++steps == 1) tl->SetUpdate(UpdateType::Late);
  });
  rt.Tick(0.05f);
  EXPECT_EQ(steps, 2);
  rt.Tick(0.05f);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(Tweens::ActiveCount(), 3u);
}

TEST_F(TweenKinds, QueriesAndKillsByTargetGoInStartOrderAcrossKinds) {
  auto go = GameObject::Create("Target");
  float a = 0, b = 0, c = 0;
  std::string order;
  auto ta = Linear(a, UpdateType::Fixed);
  auto tb = Linear(b, UpdateType::Normal);
  auto tc = Linear(c, UpdateType::Late);
  ta->SetTarget(go).OnKill([&] { order += "a"; });
  tb->SetTarget(go).OnKill([&] { order += "b"; });
  tc->SetTarget(go).OnKill([&] { order += "c"; });
  tb->SetUpdate(UpdateType::Fixed);  // moving it keeps its place among the fixed ones
  ta->SetUpdate(UpdateType::Late);
  rt.Tick(0.05f);
  EXPECT_EQ(Tweens::ActiveCount(), 3u);
  EXPECT_EQ(Tweens::Kill(go), 3);
  EXPECT_EQ(order, "abc");
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
  rt.Tick(0.05f);  // each list sweeps its killed tweens on its own pass
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
  EXPECT_EQ(a, 0.05f);
}
