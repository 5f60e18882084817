// The shared routine runner over a hand-driven frame loop.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/CoUtil.h"
#include "core/WaitForFrame.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Time.h"

using namespace platform;
using Quor::CoUtil;

namespace {

// What a routine body did: the frame of each of its steps, and whether the
// code after its last wait ran.
struct Probe {
  std::vector<int> steps;
  bool tail = false;
  void Mark() { steps.push_back(Time::frameCount()); }
};

Routine Nulls(std::shared_ptr<Probe> p, int n) {
  for (int i = 0; i < n; ++i) {
    p->Mark();
    co_yield nullptr;
  }
  p->Mark();
  p->tail = true;
}

Routine Waits(std::shared_ptr<Probe> p, YieldValue wait) {
  p->Mark();
  co_yield wait;
  p->Mark();
  p->tail = true;
}

Routine NoYield(std::shared_ptr<Probe> p) {
  p->Mark();
  p->tail = true;
  co_return;
}

Routine Throws(std::shared_ptr<Probe> p) {
  p->Mark();
  co_yield nullptr;
  p->Mark();
  throw std::runtime_error("step blew up");
}

Routine NestedThrows(std::shared_ptr<Probe> p) {
  p->Mark();
  co_yield nullptr;
  throw std::runtime_error("nested blew up");
}

Routine Parent(std::shared_ptr<IRoutine> nested, std::shared_ptr<Probe> p) {
  p->Mark();
  co_yield nested;
  p->Mark();
  p->tail = true;
}

class Flag : public IYieldObject {
 public:
  bool done = false;
  int polls = 0;
  bool IsDone() override {
    ++polls;
    return done;
  }
};

class CoUtilTest : public ::testing::Test {
 public:
  // Runs `f` in `frame`, in `phase` (after the runtime's own work of that
  // phase, so Update is before the routine phase and LateUpdate after it).
  void At(int frame, Phase phase, std::function<void()> f) {
    rt.AddPhaseHook(phase, [frame, f = std::move(f)] {
      if (Time::frameCount() == frame) f();
    });
  }
  // Ticks until frame `last` has run.
  void RunThrough(int last, float dt = 0.1f) {
    while (Time::frameCount() <= last) rt.Tick(dt);
  }

 protected:
  Runtime rt;
  LogCapture log;
};

// One routine yielding null every frame, started in frame 1 after the
// routine phase; each row changes something at a given frame and phase.
struct FrameCase {
  const char* name;
  std::function<void(CoUtilTest&, const CoUtil::Handle&, const std::shared_ptr<GameObject>& owner)> plan;
  bool destroyOwnerFirst;
  std::vector<int> steps;  // frames in which the routine stepped, through frame 9
  bool registeredAfter;
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class CoUtilFrames : public CoUtilTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(CoUtilFrames, StepsInTheExpectedFrames) {
  const FrameCase& c = GetParam();
  auto owner = GameObject::Create("Owner");
  if (c.destroyOwnerFirst) DestroyImmediate(owner);
  auto probe = std::make_shared<Probe>();
  CoUtil::Handle h;
  At(1, Phase::LateUpdate, [&] { h = CoUtil::StartCoroutine(Nulls(probe, 100), owner); });
  c.plan(*this, h, owner);
  RunThrough(9);
  EXPECT_EQ(probe->steps, c.steps);
  EXPECT_EQ(CoUtil::HasCoroutine(h), c.registeredAfter);
  EXPECT_FALSE(probe->tail);
}

// The handle exists only once frame 1 ran; plans capture it by reference.
#define WITH_HANDLE(...) \
  [](CoUtilTest& t, const CoUtil::Handle& h, const std::shared_ptr<GameObject>& owner) __VA_ARGS__

INSTANTIATE_TEST_SUITE_P(
    Cases, CoUtilFrames,
    ::testing::Values(
        FrameCase{"Plain", WITH_HANDLE({ (void)t, (void)h, (void)owner; }), false, {1, 2, 3, 4, 5, 6, 7, 8, 9}, true},
        FrameCase{"SuspendAfterFrame3ResumeBeforeFrame7", WITH_HANDLE({
                    (void)owner;
                    t.At(3, Phase::LateUpdate, [&h] { CoUtil::SuspendCoroutine(h); });
                    t.At(7, Phase::Update, [&h] { CoUtil::ResumeCoroutine(h); });
                  }),
                  false, {1, 2, 3, 7, 8, 9}, true},
        FrameCase{"StopAfterFrame4", WITH_HANDLE({
                    (void)owner;
                    t.At(4, Phase::LateUpdate, [&h] { CoUtil::StopCoroutine(h); });
                  }),
                  false, {1, 2, 3, 4}, false},
        FrameCase{"StopAllBeforeFrame5", WITH_HANDLE({
                    (void)owner, (void)h;
                    t.At(5, Phase::Update, [] { CoUtil::StopAllCoroutines(); });
                  }),
                  false, {1, 2, 3, 4}, false},
        FrameCase{"OwnerDestroyedAtOnceAfterFrame3", WITH_HANDLE({
                    (void)h;
                    t.At(3, Phase::LateUpdate, [owner] { DestroyImmediate(owner); });
                  }),
                  false, {1, 2, 3}, false},
        FrameCase{"OwnerDestroyedAtEndOfFrame3", WITH_HANDLE({
                    (void)h;
                    t.At(3, Phase::Update, [owner] { Destroy(owner); });
                  }),
                  false, {1, 2, 3}, false},
        FrameCase{"AlreadyDestroyedOwnerMeansNone", WITH_HANDLE({ (void)t, (void)h, (void)owner; }), true,
                  {1, 2, 3, 4, 5, 6, 7, 8, 9}, true}),
    [](const ::testing::TestParamInfo<FrameCase>& i) { return std::string(i.param.name); });

TEST_F(CoUtilTest, DestroyedOwnerLeavesTheRegistryAtTheNextResume) {
  auto owner = GameObject::Create("Owner");
  auto probe = std::make_shared<Probe>();
  auto h = CoUtil::StartCoroutine(Waits(probe, WaitForSeconds{1}), owner);
  ASSERT_TRUE(h);
  DestroyImmediate(owner);
  // Ended at once for the runner, unregistered only when its wrapper resumes.
  EXPECT_TRUE(CoUtil::HasCoroutine(h));
  RunThrough(5);
  EXPECT_TRUE(CoUtil::HasCoroutine(h));
  RunThrough(12);
  EXPECT_FALSE(CoUtil::HasCoroutine(h));
  EXPECT_EQ(probe->steps.size(), 1u);
  EXPECT_FALSE(probe->tail);
}

TEST_F(CoUtilTest, StopInALongWaitUnregistersAtOnceAndNeverRunsTheRest) {
  auto probe = std::make_shared<Probe>();
  auto h = CoUtil::StartCoroutine(Waits(probe, WaitForSeconds{5}));
  RunThrough(3);
  ASSERT_TRUE(CoUtil::HasCoroutine(h));
  CoUtil::StopCoroutine(h);
  EXPECT_FALSE(CoUtil::HasCoroutine(h));
  EXPECT_EQ(CoUtil::Count(), 0u);
  RunThrough(80);
  EXPECT_FALSE(probe->tail);
  // Stopping again, or a null handle, changes nothing.
  CoUtil::StopCoroutine(h);
  CoUtil::StopCoroutine(nullptr);
  CoUtil::SuspendCoroutine(nullptr);
  CoUtil::ResumeCoroutine(nullptr);
  EXPECT_FALSE(CoUtil::HasCoroutine(nullptr));
}

TEST_F(CoUtilTest, StoppingAlsoStopsTheNestedRoutineItWaitsOn) {
  auto nestedProbe = std::make_shared<Probe>();
  auto probe = std::make_shared<Probe>();
  auto nested = Nulls(nestedProbe, 10).Share();
  CoUtil::Handle h;
  At(1, Phase::LateUpdate, [&] { h = CoUtil::StartCoroutine(Parent(nested, probe)); });
  At(3, Phase::LateUpdate, [&] { CoUtil::StopCoroutine(h); });
  RunThrough(15);
  EXPECT_EQ(nestedProbe->steps, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(nestedProbe->tail);
  EXPECT_FALSE(probe->tail);
  EXPECT_EQ(rt.Routines().Count(), 0u);
}

TEST_F(CoUtilTest, AStoppedFrameWaitIsResetSoItsNextUseWaitsTheFullCount) {
  auto wait = std::make_shared<Oskrel::WaitForFrame>(5);
  auto first = std::make_shared<Probe>();
  auto second = std::make_shared<Probe>();
  CoUtil::Handle h;
  At(1, Phase::LateUpdate, [&] { h = CoUtil::StartCoroutine(Parent(wait, first)); });
  At(2, Phase::LateUpdate, [&] { CoUtil::StopCoroutine(h); });
  At(4, Phase::LateUpdate, [&] { CoUtil::StartCoroutine(Parent(wait, second)); });
  RunThrough(12);
  EXPECT_FALSE(first->tail);
  EXPECT_EQ(wait->StopFrameCount(), -1);
  EXPECT_EQ(second->steps, (std::vector<int>{4, 9}));
}

TEST_F(CoUtilTest, SuspendedGameTimeWaitStartsOverAtEveryResume) {
  // Frames of 0.1 s; the 1 s wait is yielded in frame 0.
  auto probe = std::make_shared<Probe>();
  auto h = CoUtil::StartCoroutine(Waits(probe, WaitForSeconds{1}));
  CoUtil::SuspendCoroutine(h);
  At(14, Phase::Update, [&] { CoUtil::ResumeCoroutine(h); });
  RunThrough(30);
  // The wait ran out in frame 9 while suspended and was yielded again; the
  // re-yielded wait ends ten frames later.
  ASSERT_EQ(probe->steps.size(), 2u);
  EXPECT_EQ(probe->steps[1], 19);
  EXPECT_FALSE(CoUtil::HasCoroutine(h));
}

TEST_F(CoUtilTest, SuspendedOnAnEndedNestedRoutineWaitsAFrameInsteadOfSpinning) {
  auto nestedProbe = std::make_shared<Probe>();
  auto probe = std::make_shared<Probe>();
  CoUtil::Handle h;
  At(1, Phase::LateUpdate, [&] { h = CoUtil::StartCoroutine(Parent(Nulls(nestedProbe, 2).Share(), probe)); });
  At(2, Phase::LateUpdate, [&] { CoUtil::SuspendCoroutine(h); });
  At(8, Phase::Update, [&] { CoUtil::ResumeCoroutine(h); });
  RunThrough(10);
  EXPECT_EQ(nestedProbe->steps, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(probe->steps, (std::vector<int>{1, 8}));
  EXPECT_TRUE(probe->tail);
}

TEST_F(CoUtilTest, WaitObjectHoldsTheRoutineUntilSeenDone) {
  auto flag = std::make_shared<Flag>();
  auto probe = std::make_shared<Probe>();
  At(1, Phase::LateUpdate, [&] { CoUtil::StartCoroutine(Waits(probe, flag)); });
  At(4, Phase::Update, [&] { flag->done = true; });
  RunThrough(8);
  EXPECT_EQ(probe->steps, (std::vector<int>{1, 4}));
  EXPECT_EQ(flag->polls, 3);  // tested in frames 2, 3 and 4
}

TEST_F(CoUtilTest, RoutineEndingInItsFirstStepIsNeverRegistered) {
  auto probe = std::make_shared<Probe>();
  auto h = CoUtil::StartCoroutine(NoYield(probe));
  EXPECT_EQ(h, nullptr);
  EXPECT_TRUE(probe->tail);  // ran inside the call
  EXPECT_FALSE(CoUtil::HasCoroutine(h));
  EXPECT_EQ(CoUtil::Count(), 0u);
}

TEST_F(CoUtilTest, OverTwoHundredRoutinesOnlyLogs) {
  for (int i = 0; i < 201; ++i) ASSERT_TRUE(CoUtil::StartCoroutine(Nulls(std::make_shared<Probe>(), 100)));
  EXPECT_EQ(log.Count(LogType::Error), 0u);  // the 201st found 200 registered
  auto probe = std::make_shared<Probe>();
  auto h = CoUtil::StartCoroutine(Nulls(probe, 100));
  EXPECT_EQ(log.Texts(LogType::Error), std::vector<std::string>{"Too Many Coroutine!"});
  EXPECT_TRUE(CoUtil::HasCoroutine(h));
  RunThrough(2);
  EXPECT_EQ(probe->steps.size(), 4u);
  CoUtil::StopAllCoroutines();
  EXPECT_EQ(CoUtil::Count(), 0u);
  log.Clear();
  CoUtil::StartCoroutine(Nulls(probe, 1));
  EXPECT_EQ(log.Count(LogType::Error), 0u);
}

TEST_F(CoUtilTest, RaisingStepIsLoggedCallsTheErrorCallbackOnceAndUnregisters) {
  auto probe = std::make_shared<Probe>();
  int calls = 0;
  auto h = CoUtil::StartCoroutine(Throws(probe), nullptr, [&] { ++calls; });
  ASSERT_TRUE(CoUtil::HasCoroutine(h));
  RunThrough(5);
  EXPECT_TRUE(log.Contains(LogType::Error, "step blew up"));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(CoUtil::HasCoroutine(h));
  EXPECT_EQ(CoUtil::Count(), 0u);
  EXPECT_EQ(probe->steps.size(), 2u);
}

TEST_F(CoUtilTest, RaisingNestedRoutineEndsTheRecordWithoutTheErrorCallback) {
  auto probe = std::make_shared<Probe>();
  int calls = 0;
  auto h = CoUtil::StartCoroutine(Parent(NestedThrows(probe).Share(), std::make_shared<Probe>()), nullptr,
                                  [&] { ++calls; });
  RunThrough(3);
  EXPECT_TRUE(log.Contains(LogType::Error, "nested blew up"));
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(CoUtil::HasCoroutine(h));
}

TEST_F(CoUtilTest, FailingErrorCallbackIsLoggedToo) {
  auto h = CoUtil::StartCoroutine(Throws(std::make_shared<Probe>()), nullptr,
                                  [] { throw std::runtime_error("callback blew up"); });
  RunThrough(3);
  EXPECT_TRUE(log.Contains(LogType::Error, "step blew up"));
  EXPECT_TRUE(log.Contains(LogType::Error, "callback blew up"));
  EXPECT_FALSE(CoUtil::HasCoroutine(h));
}

TEST_F(CoUtilTest, DelayCallRunsOnGameTimeOnly) {
  int calls = 0;
  Time::SetTimeScale(0);
  CoUtil::DelayCall(0.5f, [&] { ++calls; });
  RunThrough(30);
  EXPECT_EQ(calls, 0);
  Time::SetTimeScale(1);
  RunThrough(33);
  EXPECT_EQ(calls, 0);
  RunThrough(40);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(CoUtil::Count(), 0u);
}

TEST_F(CoUtilTest, DelayCallWithoutActionFailsWhenTheDelayHasPassed) {
  CoUtil::DelayCall(0.3f, nullptr);
  RunThrough(1);
  EXPECT_EQ(log.Count(LogType::Error), 0u);
  RunThrough(6);
  EXPECT_TRUE(log.Contains(LogType::Error, "DelayCall"));
  EXPECT_EQ(CoUtil::Count(), 0u);
}

TEST_F(CoUtilTest, HostIsOneKeptObjectAndIsMadeAgainWhenDestroyed) {
  auto host = CoUtil::HostObject();
  ASSERT_TRUE(host);
  EXPECT_EQ(host->Name(), "CoUtil");
  EXPECT_EQ(CoUtil::HostObject(), host);
  ASSERT_TRUE(host->GetComponent<CoUtil>());

  auto probe = std::make_shared<Probe>();
  auto h = CoUtil::StartCoroutine(Nulls(probe, 100));
  DestroyImmediate(host);
  // Its routines went with it.
  EXPECT_FALSE(CoUtil::HasCoroutine(h));
  RunThrough(3);
  EXPECT_EQ(probe->steps.size(), 1u);

  auto h2 = CoUtil::StartCoroutine(Nulls(probe, 100));
  EXPECT_TRUE(CoUtil::HasCoroutine(h2));
  EXPECT_NE(CoUtil::HostObject(), host);
}

TEST_F(CoUtilTest, StopAllLeavesOtherComponentsRoutinesAlone) {
  auto go = GameObject::Create("Other");
  auto other = go->AddComponent<MonoBehaviour>();
  auto otherProbe = std::make_shared<Probe>();
  other->StartCoroutine(Nulls(otherProbe, 100));
  auto h = CoUtil::StartCoroutine(Nulls(std::make_shared<Probe>(), 100));
  CoUtil::StopAllCoroutines();
  EXPECT_FALSE(CoUtil::HasCoroutine(h));
  RunThrough(3);
  EXPECT_EQ(otherProbe->steps.size(), 5u);  // the start, then frames 0 to 3
}

}  // namespace
