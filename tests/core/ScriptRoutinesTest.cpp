// Routines the scripts start: on the shared runner and on the routine
// manager, with the frame-count wait.
#include <gtest/gtest.h>

#include "ScriptFixture.h"
#include "core/CoUtil.h"
#include "core/RoutineManager.h"
#include "core/WaitForFrame.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

using namespace platform;
using Quor::CoUtil;
using Oskrel::RoutineManager;
using Oskrel::WaitForFrame;

namespace {

class ScriptRoutinesTest : public scripttest::ScriptFixture {
 protected:
  ScriptRoutinesTest() {
    // frames() is the frame counter as the scripts would read it.
    env->SetGlobal("frame", std::function<int()>([] { return Time::frameCount(); }));
    env->DoString("util = require('util') marks = {}");
  }
  std::string Marks() { return Eval("return table.concat(marks, ',')"); }
  void RunThrough(int last) {
    while (Time::frameCount() <= last) rt.Tick(0.1f);
  }
};

TEST_F(ScriptRoutinesTest, FrameWaitResumesAfterItsCountAndCanBeYieldedAgain) {
  RunThrough(99);
  env->DoString(R"(
    local wait1 = CS.Oskrel.WaitForFrame(1)
    CS.Oskrel.RoutineManager.Inst:StartCoroutine(util.routine(function()
      marks[#marks + 1] = frame()
      coroutine.yield(wait1)
      marks[#marks + 1] = frame()
      coroutine.yield(CS.Oskrel.WaitForFrame(0))
      marks[#marks + 1] = frame()
      coroutine.yield(wait1)
      marks[#marks + 1] = frame()
    end)))");
  RunThrough(105);
  // Yielded in frame 100: on in 101, at once for 0, and the same instance
  // waits again.
  EXPECT_EQ(Marks(), "100,101,101,102");
}

TEST_F(ScriptRoutinesTest, FrameWaitStepsAsTheCounterMoves) {
  WaitForFrame w(2);
  EXPECT_EQ(w.StopFrameCount(), -1);
  RunThrough(9);
  EXPECT_TRUE(w.Step());  // armed in frame 10
  EXPECT_EQ(w.StopFrameCount(), 12);
  EXPECT_TRUE(IsNullWait(w.Current()));
  RunThrough(11);
  EXPECT_FALSE(w.Step());
  EXPECT_EQ(w.StopFrameCount(), -1);  // idle again
  EXPECT_TRUE(w.Step());
  w.Reset();
  EXPECT_EQ(w.StopFrameCount(), -1);
}

TEST_F(ScriptRoutinesTest, SharedRunnerFromScripts) {
  auto owner = GameObject::Create("Owner");
  env->SetGlobal("owner", owner);
  env->DoString(R"(
    local C = CS.Quor.CoUtil
    errors = 0
    h1 = C.StartCoroutine(util.routine(function(tag)
      while true do marks[#marks + 1] = tag; coroutine.yield() end
    end, "owned"), owner)
    h2 = C.StartCoroutine(util.routine(function()
      coroutine.yield()
      error("script routine failed")
    end), nil, function() errors = errors + 1 end)
    h3 = C.StartCoroutine(util.routine(function() end))
    C.DelayCall(0.25, function() marks[#marks + 1] = "delayed" end))");
  EXPECT_EQ(Eval("return tostring(CS.Quor.CoUtil.HasCoroutine(h1))"), "true");
  EXPECT_EQ(Eval("return tostring(h3)"), "nil");  // ended in its first step
  EXPECT_EQ(Eval("return tostring(CS.Quor.CoUtil.HasCoroutine(h3))"), "false");
  rt.Tick(0.1f);
  rt.Tick(0.1f);
  DestroyImmediate(owner);
  rt.Tick(0.1f);
  rt.Tick(0.1f);
  EXPECT_EQ(Marks(), "owned,owned,owned,delayed");
  EXPECT_EQ(Eval("return errors"), "1");
  EXPECT_TRUE(log.Contains(LogType::Error, "script routine failed"));
  EXPECT_EQ(Eval("return tostring(CS.Quor.CoUtil.HasCoroutine(h1)) .. tostring(CS.Quor.CoUtil.HasCoroutine(h2))"),
            "falsefalse");
  EXPECT_EQ(CoUtil::Count(), 0u);
}

TEST_F(ScriptRoutinesTest, SuspendResumeAndStopFromScripts) {
  env->DoString(R"(
    local C = CS.Quor.CoUtil
    h = C.StartCoroutine(util.routine(function()
      while true do marks[#marks + 1] = frame(); coroutine.yield() end
    end)))");
  rt.Tick(0.1f);
  env->DoString("CS.Quor.CoUtil.SuspendCoroutine(h)");
  rt.Tick(0.1f);
  rt.Tick(0.1f);
  env->DoString("CS.Quor.CoUtil.ResumeCoroutine(h)");
  rt.Tick(0.1f);
  env->DoString("CS.Quor.CoUtil.StopCoroutine(h)");
  EXPECT_EQ(Eval("return tostring(CS.Quor.CoUtil.HasCoroutine(h))"), "false");
  rt.Tick(0.1f);
  EXPECT_EQ(Marks(), "0,0,3");
}

TEST_F(ScriptRoutinesTest, RoutineManagerResetStopsOnlyItsOwnRoutines) {
  env->DoString(R"(
    local rm = CS.Oskrel.RoutineManager.Inst
    rm:StartCoroutine(util.routine(function()
      while true do marks[#marks + 1] = "rm"; coroutine.yield() end
    end))
    CS.Quor.CoUtil.StartCoroutine(util.routine(function()
      while true do marks[#marks + 1] = "co"; coroutine.yield() end
    end)))");
  EXPECT_EQ(RoutineManager::Inst()->RoutineCount(), 1);
  env->DoString("marks = {} CS.Oskrel.RoutineManager.Inst:Reset()");
  rt.Tick(0.1f);
  EXPECT_EQ(Marks(), "co");
  EXPECT_EQ(RoutineManager::Inst()->RoutineCount(), 0);
  EXPECT_EQ(RoutineManager::Inst()->gameObject()->Name(), "RoutineManager");
}

}  // namespace
