// Scripts using the tweening library directly.
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Time.h"
#include "platform/lua/LuaBind.h"
#include "support/LuaText.h"

using namespace platform;
using namespace platform::lua;
using quortest::FirstText;

namespace {

TEST(TweenLua, ScriptsChainTweensSequencesAndCallbacks) {
  Runtime rt;
  LuaEnv env;
  env.DoString(R"(
    local T = CS.Engine.Tweening
    state = {x = 0, y = 0, log = {}}
    local tx = T.Tweens.To(function() return state.x end, function(v) state.x = v end, 10, 1)
    tx:SetEase(T.Ease.Linear):SetLoops(2, T.LoopType.Yoyo):OnComplete(function() state.log[#state.log + 1] = "x" end)
    local ty = T.Tweens.To(function() return state.y end, function(v) state.y = v end, 4, 1):SetEase(T.Ease.Linear)
    seq = T.Tweens.Sequence()
    seq:AppendInterval(0.5):Append(ty):AppendCallback(function() state.log[#state.log + 1] = "seq" end)
    seq:SetUpdate(true)
  )");
  Time::SetTimeScale(0);
  rt.Tick(1.0f);
  EXPECT_EQ(FirstText(env, "return tostring(state.x)"), "0.0") << "scaled tweens stand at time scale 0";
  EXPECT_EQ(FirstText(env, "return tostring(state.y)"), "2.0") << "the independent sequence runs";
  Time::SetTimeScale(1);
  rt.Tick(0.5f);
  EXPECT_EQ(FirstText(env, "return tostring(state.x)"), "5.0");
  rt.Tick(1.5f);
  EXPECT_EQ(FirstText(env, "return tostring(state.x) .. ',' .. tostring(state.y) .. ',' .. table.concat(state.log, ',')"),
            "0.0,4.0,seq,x");
  EXPECT_EQ(FirstText(env, "return seq:IsActive()"), "false");
}

TEST(TweenLua, KillByTargetAndDisposedCallbacksAreInert) {
  Runtime rt;
  auto env = std::make_unique<LuaEnv>();
  env->DoString(R"(
    local T = CS.Engine.Tweening
    target = CS.Engine.GameObject("Target")
    v = 0
    T.Tweens.To(function() return v end, function(x) v = x end, 1, 1):SetTarget(target)
    T.Tweens.To(function() return v end, function(x) v = x end, 1, 5):OnUpdate(function() end)
  )");
  EXPECT_EQ(FirstText(*env, "return CS.Engine.Tweening.Tweens.Kill(target, true)"), "1");
  EXPECT_EQ(FirstText(*env, "return tostring(v)"), "1.0");
  env.reset();  // the remaining tween's getter, setter and callback belong to a gone environment
  LogCapture log;
  rt.Tick(0.5f);
  rt.Tick(0.5f);
  const auto errors = log.Texts(LogType::Error);
  ASSERT_FALSE(errors.empty());
  for (const auto& e : errors) EXPECT_NE(e.find("Lua environment disposed"), std::string::npos) << e;
}

}  // namespace
