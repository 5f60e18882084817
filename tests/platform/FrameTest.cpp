#include <gtest/gtest.h>

#include <thread>

#include "RuntimeFixture.h"
#include "platform/Clock.h"
#include "platform/WallClock.h"

using namespace platform;
using testrt::Rec;
using testrt::Recorder;

namespace {

class Frame : public testrt::RuntimeTest {};

TEST_F(Frame, PhasesRunInTheEngineOrderWithHooksAfterTheirWork) {
  std::vector<std::string> seen;
  rt.SetPhaseObserver([&](int, Phase p) { seen.push_back(PhaseName(p)); });
  rt.AddPhaseHook(Phase::Timed, [&] { seen.push_back("tween-b"); }, 5);
  auto a = rt.AddPhaseHook(Phase::Timed, [&] { seen.push_back("tween-a"); }, 1);
  rt.AddPhaseHook(Phase::CanvasRebuild, [&] { seen.push_back("canvas"); });
  rt.AddFixedStepHook(FixedStage::Physics, [&] { seen.push_back("physics"); });
  Time::SetFixedDeltaTime(0.5f);
  rt.Tick(0.5f);
  EXPECT_EQ(seen, (std::vector<std::string>{"Jobs", "StartHooks", "FixedSteps", "physics", "Update", "Timed", "tween-a",
                                            "tween-b", "Routines", "LateUpdate", "CanvasRebuild", "canvas", "Gui",
                                            "EndOfFrame", "Destroy"}));
  rt.RemoveHook(a);
  seen.clear();
  rt.Tick(0.1f);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "tween-a"), 0);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "tween-b"), 1);
}

TEST_F(Frame, TickUntilStopsBetweenPhasesAndFinishFrameRunsTheRest) {
  auto go = GameObject::Create("G");
  auto r = Rec(go, "r");
  rt.TickUntil(0.01f, Phase::Update);
  EXPECT_TRUE(r->HasStarted());
  EXPECT_EQ(r->updates, 0);
  EXPECT_EQ(Time::frameCount(), 0);
  rt.FinishFrame();
  EXPECT_EQ(r->updates, 1);
  EXPECT_EQ(Time::frameCount(), 1);
}

TEST(FrameSteps, FixedStepCountFollowsTheAccumulator) {
  struct Case {
    const char* name;
    float fixed;
    float scale;
    std::vector<float> deltas;
    std::vector<uint64_t> stepsAfterEach;
  };
  // Binary-exact deltas so the counts do not hinge on rounding.
  const std::vector<Case> cases = {
      {"even", 0.125f, 1, {0.125f, 0.125f, 0.125f}, {1, 2, 3}},
      {"uneven", 0.125f, 1, {0.0625f, 0.0625f, 0.5f, 0.1875f, 0.0f}, {0, 1, 5, 6, 6}},
      {"long frame", 0.125f, 1, {1.0f}, {8}},
      {"half speed", 0.125f, 0.5f, {0.25f, 0.125f, 0.125f}, {1, 1, 2}},
      {"paused", 0.125f, 0, {0.5f, 1.0f}, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime rt;  // a fresh accumulator per case
    Time::SetFixedDeltaTime(c.fixed);
    Time::SetTimeScale(c.scale);
    auto go = GameObject::Create("G");
    auto rec = Rec(go, "r");
    int fixedCalls = 0;
    rt.AddFixedStepHook(FixedStage::FixedUpdate, [&] { ++fixedCalls; });
    for (size_t i = 0; i < c.deltas.size(); ++i) {
      rt.Tick(c.deltas[i]);
      EXPECT_EQ(rt.FixedStepCount(), c.stepsAfterEach[i]) << "after frame " << i;
    }
    EXPECT_EQ(static_cast<uint64_t>(fixedCalls), c.stepsAfterEach.back());
    EXPECT_FLOAT_EQ(Time::fixedTime(), c.fixed * static_cast<float>(c.stepsAfterEach.back()));
  }
}

TEST_F(Frame, ClocksAdvanceByScaledUnscaledAndRealDeltas) {
  rt.Tick(0.5f);
  Time::SetTimeScale(0);
  float dtInUpdate = -1, dtInFixed = -1;
  auto go = GameObject::Create("G");
  auto r = Rec(go, "r");
  r->onUpdate = [&](Recorder&) { dtInUpdate = Time::deltaTime(); };
  rt.Tick(0.25f, 2.0);
  EXPECT_FLOAT_EQ(Time::time(), 0.5f);
  EXPECT_FLOAT_EQ(dtInUpdate, 0.0f);
  EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.75f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
  EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 2.5);
  EXPECT_EQ(Time::frameCount(), 2);
  Time::SetTimeScale(2);
  Time::SetFixedDeltaTime(0.5f);
  rt.AddFixedStepHook(FixedStage::FixedUpdate, [&] { dtInFixed = Time::deltaTime(); });
  rt.Tick(0.25f);
  EXPECT_FLOAT_EQ(Time::time(), 1.0f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f);
  EXPECT_FLOAT_EQ(dtInFixed, 0.5f) << "inside a fixed step deltaTime is the fixed delta";
  EXPECT_EQ(Time::TimeScaleWrites(), (std::vector<float>{0, 2}));

  LogCapture cap;
  Time::SetTimeScale(-1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 2);
  EXPECT_EQ(cap.Count(LogType::Error), 1u);
}

TEST_F(Frame, ClockSourcesAndTheWallClock) {
  ManualClock manual(0.25f, 1.0);
  FixedStepClock fixed(0.5f);
  rt.Run(manual, 2);
  rt.Run(fixed, 1);
  EXPECT_FLOAT_EQ(Time::unscaledTime(), 1.0f);
  EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 2.5);
  RealClock real;
  EXPECT_EQ(real.Next().dt, 0.0f) << "the first real frame has no past";
  EXPECT_GE(real.Next().realDt, 0.0);

  using namespace std::chrono;
  WallClock::SetFixed(WallClock::TimePoint(nanoseconds(1'700'000'000'500'000'000LL)));
  EXPECT_EQ(WallClock::UtcNowNanoseconds(), 1'700'000'000'500'000'000LL);
  WallClock::SetSource({});
  EXPECT_GT(WallClock::UtcNowNanoseconds(), 1'700'000'000'000'000'000LL);
}

TEST_F(Frame, JobsPostedFromAnotherThreadRunOnTheMainThreadInTheNextFrame) {
  std::vector<int> order;
  std::thread::id ranOn;
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i)
      Runtime::Post([&, i] {
        order.push_back(i);
        ranOn = std::this_thread::get_id();
      });
  });
  worker.join();
  EXPECT_TRUE(order.empty());
  std::vector<std::string> when;
  rt.SetPhaseObserver([&](int, Phase p) {
    if (p == Phase::StartHooks) when.push_back("jobs done: " + std::to_string(order.size()));
  });
  rt.Tick(0.01f);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_TRUE(rt.IsMainThread());
  EXPECT_EQ(when, (std::vector<std::string>{"jobs done: 3"}));
  // A job posted while jobs run waits for the next frame.
  Runtime::Post([&] { Runtime::Post([&] { order.push_back(9); }); });
  rt.Tick(0.01f);
  EXPECT_EQ(order.size(), 3u);
  rt.Tick(0.01f);
  EXPECT_EQ(order.back(), 9);
}

int g_hookRuns = 0;
void CountingStartHook() { ++g_hookRuns; }

TEST_F(Frame, StartHooksRunOncePerRuntime) {
  g_hookRuns = 0;
  Runtime::RegisterStartHook(&CountingStartHook);
  Runtime::RegisterStartHook(&CountingStartHook);
  rt.RunStartHooks();
  rt.RunStartHooks();
  EXPECT_EQ(g_hookRuns, 1);
}

}  // namespace
