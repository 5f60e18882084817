#include <gtest/gtest.h>

#include "RuntimeFixture.h"

using namespace platform;
using testrt::Rec;
using testrt::Recorder;

namespace {

struct Mark {
  int frame;
  Phase phase;
  friend bool operator==(const Mark&, const Mark&) = default;
};
std::ostream& operator<<(std::ostream& os, const Mark& m) { return os << "frame " << m.frame << " " << PhaseName(m.phase); }

Mark Here() { return {Time::frameCount(), Runtime::Current().CurrentPhase()}; }

Routine YieldThen(YieldValue wait, std::vector<Mark>* out) {
  out->push_back(Here());
  co_yield wait;
  out->push_back(Here());
}

Routine Nested(std::vector<Mark>* out) {
  out->push_back(Here());
  co_yield nullptr;
  out->push_back(Here());
}

Routine Outer(std::vector<Mark>* out) {
  co_yield Nested(out).Share();
  out->push_back(Here());  // the parent goes on in the frame the nested one ended
}

// Waits N frames by hand, as the scripts' frame wait does.
class FrameWait : public IRoutine {
 public:
  explicit FrameWait(int n) : n_(n) {}
  bool Step() override {
    if (stop_ < 0) stop_ = Time::frameCount() + n_;
    if (Time::frameCount() >= stop_) {
      stop_ = -1;
      return false;
    }
    return true;
  }
  YieldValue Current() const override { return std::monostate{}; }
  void Reset() override { stop_ = -1; }

 private:
  int n_;
  int stop_ = -1;
};

class Done : public IYieldObject {
 public:
  bool IsDone() override { return true; }
};

class Routines : public testrt::RuntimeTest {
 protected:
  Routines() {
    Time::SetFixedDeltaTime(0.125f);
    go = GameObject::Create("Host");
    host = Rec(go, "host");
  }
  // Starts `make()` during the update of frame `frame`, ticking 0.25 s frames.
  void StartInUpdate(int frame, std::function<void()> start) {
    host->onUpdate = [frame, start](Recorder&) {
      if (Time::frameCount() == frame) start();
    };
  }
  void Frames(int n, float dt = 0.25f) {
    for (int i = 0; i < n; ++i) rt.Tick(dt);
  }
  std::shared_ptr<GameObject> go;
  std::shared_ptr<Recorder> host;
};

TEST_F(Routines, EachWaitResumesInTheRightFrameAndPhase) {
  struct Case {
    const char* name;
    std::function<YieldValue()> wait;
    Mark resumed;
  };
  const std::vector<Case> cases = {
      {"null", [] { return YieldValue{}; }, {3, Phase::Routines}},
      {"end of frame", [] { return YieldValue{WaitForEndOfFrame{}}; }, {2, Phase::EndOfFrame}},
      {"fixed step", [] { return YieldValue{WaitForFixedUpdate{}}; }, {3, Phase::FixedSteps}},
      {"game seconds", [] { return YieldValue{WaitForSeconds{0.5f}}; }, {4, Phase::Routines}},
      {"real seconds", [] { return YieldValue{WaitForSecondsRealtime{0.75f}}; }, {5, Phase::Routines}},
      {"wait object", [] { return YieldValue{std::shared_ptr<IYieldObject>(std::make_shared<Done>())}; },
       {3, Phase::Routines}},
      {"frame wait 2", [] { return YieldValue{std::shared_ptr<IRoutine>(std::make_shared<FrameWait>(2))}; },
       {4, Phase::Routines}},
      {"frame wait 0", [] { return YieldValue{std::shared_ptr<IRoutine>(std::make_shared<FrameWait>(0))}; },
       {2, Phase::Update}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Mark> marks;
    std::shared_ptr<Coroutine> h;
    const int startFrame = Time::frameCount() + 2;
    StartInUpdate(startFrame, [&] { h = host->StartCoroutine(YieldThen(c.wait(), &marks)); });
    Frames(6);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0], (Mark{startFrame, Phase::Update})) << "first step inside StartCoroutine";
    EXPECT_EQ(marks[1], (Mark{c.resumed.frame - 2 + startFrame, c.resumed.phase}));
    // A zero-frame wait ends the routine inside StartCoroutine: no handle.
    EXPECT_TRUE(h == nullptr ? c.resumed.phase == Phase::Update : h->IsDone());
  }
}

TEST_F(Routines, NestedRoutineRunsAtOnceAndItsParentGoesOnInTheSameFrame) {
  std::vector<Mark> marks;
  StartInUpdate(1, [&] { host->StartCoroutine(Outer(&marks)); });
  Frames(4);
  EXPECT_EQ(marks, (std::vector<Mark>{{1, Phase::Update}, {2, Phase::Routines}, {2, Phase::Routines}}));
}

TEST_F(Routines, TimeScaleZeroStallsGameTimeAndFixedStepsOnly) {
  std::vector<Mark> seconds, fixed, real, next;
  host->StartCoroutine(YieldThen(WaitForSeconds{0.1f}, &seconds));
  host->StartCoroutine(YieldThen(WaitForFixedUpdate{}, &fixed));
  host->StartCoroutine(YieldThen(WaitForSecondsRealtime{0.1f}, &real));
  host->StartCoroutine(YieldThen(YieldValue{}, &next));
  Time::SetTimeScale(0);
  Frames(10);
  EXPECT_EQ(seconds.size(), 1u);
  EXPECT_EQ(fixed.size(), 1u);
  EXPECT_EQ(real.size(), 2u);
  EXPECT_EQ(next.size(), 2u);
  EXPECT_EQ(rt.FixedStepCount(), 0u);
  Time::SetTimeScale(1);
  Frames(1);
  EXPECT_EQ(seconds.size(), 2u);
  EXPECT_EQ(fixed.size(), 2u);
}

TEST_F(Routines, AsynchronousOperationAndAnotherRoutineAreWaitedFor) {
  auto op = std::make_shared<AsyncOperation>();
  std::vector<Mark> marks, after;
  auto first = host->StartCoroutine(YieldThen(YieldValue{op}, &marks));
  auto second = host->StartCoroutine(YieldThen(YieldValue{std::shared_ptr<AsyncOperation>(first)}, &after));
  Frames(3);
  EXPECT_EQ(marks.size(), 1u);
  op->Complete();
  Frames(1);
  EXPECT_EQ(marks.back(), (Mark{3, Phase::Routines}));
  // Started later, so it is checked after the first ended in the same phase.
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after.back(), (Mark{3, Phase::Routines}));
}

class CountingRoutine : public IRoutine {
 public:
  CountingRoutine(int* resets, bool throws) : resets_(resets), throws_(throws) {}
  bool Step() override {
    if (stepped_ && throws_) throw std::runtime_error("step exploded");
    stepped_ = true;
    return true;
  }
  YieldValue Current() const override { return std::monostate{}; }
  void Reset() override { ++*resets_; }

 private:
  int* resets_;
  bool throws_;
  bool stepped_ = false;
};

Routine Wrap(std::shared_ptr<IRoutine> inner) { co_yield inner; }

TEST_F(Routines, AThrowingStepIsLoggedAndDropsItsWholeChainOnly) {
  int resets = 0;
  auto inner = std::make_shared<CountingRoutine>(&resets, true);
  std::vector<Mark> other;
  LogCapture cap;
  auto h = host->StartCoroutine(Wrap(inner));
  host->StartCoroutine(YieldThen(WaitForSeconds{0.5f}, &other));
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(host->RoutineCount(), 2);
  Frames(1);
  EXPECT_TRUE(cap.Contains(LogType::Error, "step exploded"));
  EXPECT_TRUE(h->IsDone());
  EXPECT_EQ(resets, 1) << "every routine of the dropped chain is reset";
  EXPECT_EQ(host->RoutineCount(), 1);
  Frames(2);
  EXPECT_EQ(other.size(), 2u) << "other routines go on";
}

Routine EndsAtOnce(int* ran) {
  ++*ran;
  co_return;
}

TEST_F(Routines, StartingRefusedOrEndedAtOnceGivesNull) {
  int ran = 0;
  EXPECT_EQ(host->StartCoroutine(EndsAtOnce(&ran)), nullptr);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(host->RoutineCount(), 0);

  LogCapture cap;
  go->SetActive(false);
  EXPECT_EQ(host->StartCoroutine(EndsAtOnce(&ran)), nullptr);
  EXPECT_EQ(ran, 1) << "not run on an inactive object";
  EXPECT_TRUE(cap.Contains(LogType::Error, "inactive"));
  go->SetActive(true);
  DestroyImmediate(host);
  EXPECT_EQ(host->StartCoroutine(EndsAtOnce(&ran)), nullptr);
  EXPECT_EQ(cap.Count(LogType::Error), 2u);
}

Routine Forever(int* steps) {
  for (;;) {
    ++*steps;
    co_yield nullptr;
  }
}

TEST_F(Routines, StopAndDeactivationEndRoutinesButDisablingDoesNot) {
  int a = 0, b = 0;
  auto ha = host->StartCoroutine(Forever(&a));
  host->StartCoroutine(Forever(&b));
  Frames(2);
  EXPECT_EQ(a, 3);
  host->StopCoroutine(ha);
  host->StopCoroutine(nullptr);  // no-op
  host->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 5) << "a disabled component's routines keep running";
  EXPECT_EQ(host->RoutineCount(), 1);
  go->SetActive(false);
  go->SetActive(true);
  Frames(2);
  EXPECT_EQ(b, 5);
  EXPECT_EQ(host->RoutineCount(), 0);
}

Routine ParentOf(std::shared_ptr<IRoutine> nested, bool* after) {
  co_yield nested;
  *after = true;
}

TEST_F(Routines, StoppingLeavesTheNestedRoutineRunningToItsEnd) {
  int steps = 0;
  bool after = false;
  auto child = std::make_shared<FrameWait>(3);
  auto counting = Routine([](FrameWait* w, int* s) -> Routine {
    while (w->Step()) {
      ++*s;
      co_yield nullptr;
    }
  }(child.get(), &steps));
  auto h = host->StartCoroutine(ParentOf(std::move(counting).Share(), &after));
  Frames(1);
  EXPECT_EQ(steps, 2);
  host->StopAllCoroutines();
  EXPECT_TRUE(h->IsStopped());
  EXPECT_EQ(host->RoutineCount(), 1) << "the nested routine still runs";
  Frames(5);
  EXPECT_EQ(steps, 4) << "the nested routine ran to the end of its three frames";
  EXPECT_FALSE(after) << "the stopped parent never resumes";
  EXPECT_EQ(host->RoutineCount(), 0);
}

Routine Waits(std::vector<YieldValue> waits, std::vector<Mark>* out) {
  for (auto& w : waits) {
    co_yield w;
    out->push_back(Here());
  }
}

TEST_F(Routines, WaitsRepeatedWithinTheirOwnPhaseResumeAtTheNextOne) {
  // Two fixed steps a frame. A wait yielded inside its own phase is due at
  // the next end of frame, or the next fixed step (the same frame's second).
  std::vector<Mark> marks;
  const std::vector<YieldValue> waits = {WaitForEndOfFrame{}, WaitForEndOfFrame{}, WaitForEndOfFrame{},
                                         WaitForFixedUpdate{}, WaitForFixedUpdate{}, WaitForFixedUpdate{}};
  host->StartCoroutine(Waits(waits, &marks));
  Frames(6);
  EXPECT_EQ(marks, (std::vector<Mark>{{0, Phase::EndOfFrame},
                                      {1, Phase::EndOfFrame},
                                      {2, Phase::EndOfFrame},
                                      {3, Phase::FixedSteps},
                                      {3, Phase::FixedSteps},
                                      {4, Phase::FixedSteps}}));
  EXPECT_EQ(host->RoutineCount(), 0);
}

// Ends its own chain from inside its second step, then notes whether it was
// already destroyed at that point.
class EndsItself : public IRoutine {
 public:
  EndsItself(std::function<void()> end, bool* destroyed, std::vector<bool>* seen)
      : end_(std::move(end)), destroyed_(destroyed), seen_(seen) {}
  ~EndsItself() override { *destroyed_ = true; }
  bool Step() override {
    if (!armed_) {
      armed_ = true;
      return true;
    }
    bool* destroyed = destroyed_;
    std::vector<bool>* seen = seen_;
    end_();
    seen->push_back(*destroyed);
    return true;
  }
  YieldValue Current() const override { return std::monostate{}; }

 private:
  std::function<void()> end_;
  bool* destroyed_;
  std::vector<bool>* seen_;
  bool armed_ = false;
};

TEST_F(Routines, ARoutineEndingItsOwnChainStaysAliveUntilItsStepReturns) {
  std::shared_ptr<Coroutine> h;
  const std::vector<std::pair<const char*, std::function<void()>>> ways = {
      {"stop its handle", [&] { host->StopCoroutine(h); }},
      {"stop all", [&] { host->StopAllCoroutines(); }},
      {"deactivate its object", [&] { go->SetActive(false); }},
  };
  for (const auto& [name, end] : ways) {
    SCOPED_TRACE(name);
    go->SetActive(true);
    bool destroyed = false;
    std::vector<bool> seen;
    h = host->StartCoroutine(std::make_shared<EndsItself>(end, &destroyed, &seen));
    ASSERT_NE(h, nullptr);
    Frames(1);
    EXPECT_EQ(seen, std::vector<bool>{false});
    EXPECT_TRUE(destroyed) << "released once its step returned";
    EXPECT_TRUE(h->IsDone());
    EXPECT_EQ(host->RoutineCount(), 0);
    h.reset();
  }
}

Routine CountsAndStops(int i, std::vector<int>* steps, std::vector<std::shared_ptr<Coroutine>>* handles,
                       MonoBehaviour* host) {
  for (;;) {
    ++(*steps)[i];
    if ((*steps)[i] == 2 && i % 4 == 0) host->StopCoroutine((*handles)[i + 3]);
    co_yield nullptr;
  }
}

TEST_F(Routines, ARoutineStoppedByAnEarlierOneInTheSamePassIsNeverSteppedAgain) {
  // Enough routines that the pass looks ahead past the stopped ones.
  constexpr int kCount = 40;
  std::vector<int> steps(kCount);
  std::vector<std::shared_ptr<Coroutine>> handles(kCount);
  for (int i = 0; i < kCount; ++i) handles[i] = host->StartCoroutine(CountsAndStops(i, &steps, &handles, host.get()));
  Frames(3);
  for (int i = 0; i < kCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(steps[i], i % 4 == 3 ? 1 : 4);
    EXPECT_EQ(handles[i]->IsDone(), i % 4 == 3);
  }
  EXPECT_EQ(host->RoutineCount(), kCount * 3 / 4);
}

TEST(RoutineValue, ReadInPlaceMatchesTheCopyAtEveryStage) {
  Routine r = [](std::vector<Mark>*) -> Routine {
    co_yield WaitForSeconds{1.5f};
    co_yield nullptr;
  }(nullptr);
  FrameWait byHand(1);  // keeps no value: read through a copy
  auto same = [](const IRoutine& routine) {
    YieldValue scratch;
    const YieldValue& peeked = PeekCurrent(routine, scratch);
    const YieldValue copy = routine.Current();
    if (peeked.index() != copy.index()) return false;
    auto* s = std::get_if<WaitForSeconds>(&peeked);
    return !s || s->seconds == std::get<WaitForSeconds>(copy).seconds;
  };
  std::vector<size_t> kinds;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(same(r));
    EXPECT_TRUE(same(byHand));
    YieldValue scratch;
    kinds.push_back(PeekCurrent(r, scratch).index());
    r.Step();
  }
  EXPECT_EQ(kinds, (std::vector<size_t>{0, 3, 0, 0})) << "before, seconds, null, ended";
  EXPECT_EQ(byHand.CurrentInPlace(), nullptr);
}

TEST_F(Routines, ProbeRecordsFrameAndPhaseOfEverySteps) {
  rt.EnableRoutineProbe(true);
  std::vector<Mark> marks;
  auto h = host->StartCoroutine(YieldThen(WaitForEndOfFrame{}, &marks));
  Frames(1);
  ASSERT_EQ(rt.RoutineSteps().size(), 2u);
  EXPECT_EQ(rt.RoutineSteps()[0].phase, Phase::Count) << "started between frames";
  EXPECT_EQ(rt.RoutineSteps()[1].frame, 0);
  EXPECT_EQ(rt.RoutineSteps()[1].phase, Phase::EndOfFrame);
  EXPECT_EQ(rt.RoutineSteps()[1].routine, h.get());
}

}  // namespace
