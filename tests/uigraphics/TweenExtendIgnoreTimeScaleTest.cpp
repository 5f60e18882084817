#include "uigraphics/TweenExtendIgnoreTimeScale.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/utils/Errors.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Runtime.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/lua/LuaBind.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/LuaText.h"

using namespace platform;
using T1 = TweenExtendIgnoreTimeScale;

namespace {

class IgnoreTimeScale : public ::testing::Test {
 protected:
  Runtime rt;
  std::shared_ptr<GameObject> ui = GameObject::Create("UI");
  std::shared_ptr<GameObject> cam = GameObject::Create("Cam");
  void TearDown() override { Time::SetTimeScale(1); }
};

// A "1" member and its base shortcut, started on fresh targets.
struct Twin {
  const char* name;
  std::function<std::shared_ptr<Tween>(GameObject&)> twin;
  std::function<std::shared_ptr<Tween>(GameObject&)> base;
};

TEST_F(IgnoreTimeScale, TwinsAreTheBaseShortcutSwitchedToUnscaledTimeAndNothingElse) {
  const std::vector<Twin> twins = {
      {"DOFade1 (canvas group)", [](GameObject& g) { return T1::DOFade1(g.AddComponent<CanvasGroup>(), 0, 1); },
       [](GameObject& g) { return DOFade(g.AddComponent<CanvasGroup>(), 0, 1); }},
      {"DOColor1 (image)", [](GameObject& g) { return T1::DOColor1(g.AddComponent<Image>(), Color{1, 0, 0, 1}, 1); },
       [](GameObject& g) { return DOColor(g.GetComponent<Image>(), Color{1, 0, 0, 1}, 1); }},
      {"DOMove1", [](GameObject& g) { return T1::DOMove1(g.transform(), Vector3(1), 1); },
       [](GameObject& g) { return DOMove(g.transform(), Vector3(1), 1); }},
      {"DOShakePosition1 (transform)", [](GameObject& g) { return T1::DOShakePosition1(g.transform(), 1, 2.0f); },
       [](GameObject& g) { return DOShakePosition(g.transform(), 1, 2.0f); }},
      {"DOJump1", [](GameObject& g) { return T1::DOJump1(g.transform(), Vector3(2), 1, 2, 1); },
       [](GameObject& g) { return DOJump(g.transform(), Vector3(2), 1, 2, 1); }},
      {"DOOrthoSize1", [](GameObject& g) { return T1::DOOrthoSize1(g.AddComponent<Camera>(), 3, 1); },
       [](GameObject& g) { return DOOrthoSize(g.GetComponent<Camera>(), 3, 1); }},
      {"DOValue1", [](GameObject& g) { return T1::DOValue1(g.AddComponent<Slider>(), 0.5f, 1); },
       [](GameObject& g) { return DOValue(g.GetComponent<Slider>(), 0.5f, 1); }},
      {"DOCounter1", [](GameObject& g) { return T1::DOCounter1(g.AddComponent<Text>(), 0, 100, 1); },
       [](GameObject& g) { return DOCounter(g.GetComponent<Text>(), 0, 100, 1); }},
  };
  for (const auto& c : twins) {
    auto go = GameObject::Create(c.name);
    auto twin = c.twin(*go);
    auto base = c.base(*go);
    ASSERT_TRUE(twin && base) << c.name;
    EXPECT_TRUE(twin->IsIndependentUpdate()) << c.name;
    EXPECT_FALSE(base->IsIndependentUpdate()) << c.name;
    EXPECT_EQ(twin->ease(), base->ease()) << c.name;
    EXPECT_EQ(twin->Loops(), base->Loops()) << c.name;
    EXPECT_EQ(twin->AutoKill(), base->AutoKill()) << c.name;
    EXPECT_EQ(twin->Id(), base->Id()) << c.name;
    EXPECT_TRUE(twin->HasTarget() && base->HasTarget()) << c.name;
  }
}

TEST_F(IgnoreTimeScale, AColourTwinFinishesInRealTimeWhileTheGameIsPausedAndScaledTweensStand) {
  auto image = ui->AddComponent<Image>();
  auto block = std::make_shared<MaterialPropertyBlock>();
  block->SetFloat("_Strength", 0);
  auto colour = T1::DOColor1(image, Color{1, 0, 0, 1}, 0.5f);
  auto scaled = T1::DOFloat(block, 1, "_Strength", 0.5f);
  ASSERT_TRUE(scaled);
  Time::SetTimeScale(0);
  for (int i = 0; i < 6; ++i) rt.Tick(0.1f);
  EXPECT_EQ(image->color(), (Color{1, 0, 0, 1}));
  EXPECT_FALSE(colour->IsActive());
  EXPECT_EQ(block->GetFloat("_Strength"), 0) << "DOFloat is on scaled time";
  auto independent = T1::DOFloat1(block, 1, "_Strength", 0.5f);
  rt.Tick(0.25f);
  EXPECT_GT(block->GetFloat("_Strength"), 0);
}

TEST_F(IgnoreTimeScale, AppendIntervalOnePutsTheWholeSequenceOnRealTime) {
  auto group = ui->AddComponent<CanvasGroup>();
  auto seq = Tweens::NewSequence();
  seq->Append(DOFade(group, 0, 1));
  T1::AppendInterval1(seq, 1);
  Time::SetTimeScale(0);
  rt.Tick(0.5f);
  EXPECT_LT(group->alpha, 1);
  EXPECT_TRUE(seq->IsIndependentUpdate());
}

TEST_F(IgnoreTimeScale, FlashNeedsThePropertyThenSwingsForEverOnALine) {
  auto block = std::make_shared<MaterialPropertyBlock>();
  LogCapture log;
  EXPECT_EQ(T1::DOFlash(block, 1, "_Strength", 1), nullptr);
  EXPECT_TRUE(log.Contains(LogType::Warning, "Material property not found: _Strength"));
  EXPECT_EQ(Tweens::ActiveCount(), 0u) << "nothing started";

  block->SetFloat("_Strength", 0);
  auto flash = T1::DOFlash(block, 1, "_Strength");
  ASSERT_TRUE(flash);
  EXPECT_EQ(flash->Loops(), -1);
  EXPECT_EQ(flash->loopType(), LoopType::Yoyo);
  EXPECT_EQ(flash->ease(), Ease::Linear);
  Time::SetTimeScale(0);
  const std::vector<std::pair<float, float>> expect = {{0.25f, 0.25f}, {1.0f, 1}, {1.5f, 0.5f}, {2.0f, 0.0f},
                                                       {2.25f, 0.25f}};
  float now = 0;
  for (const auto& [at, v] : expect) {
    rt.Tick(at - now);
    now = at;
    EXPECT_NEAR(block->GetFloat("_Strength"), v, 1e-4) << "at " << at;
  }
  EXPECT_TRUE(flash->IsActive()) << "never completes; the caller kills it";
  flash->Kill();
}

TEST_F(IgnoreTimeScale, ANullBlockIsAnArgumentErrorAndScriptsGetALuaError) {
  EXPECT_THROW(T1::DOFloat(nullptr, 1, "_X", 1), Quor::NullReferenceError);
  EXPECT_THROW(T1::DOFlash(nullptr, 1, "_X", 1), Quor::NullReferenceError);
  lua::LuaEnv env;
  EXPECT_EQ(quortest::FirstText(env, R"(
    local ok, e = pcall(CS.TweenExtendIgnoreTimeScale.DOFloat1, nil, 1, "_X", 1)
    return tostring(ok) .. ":" .. tostring(e):match("property block is null")
  )"), "false:property block is null");
}

TEST_F(IgnoreTimeScale, ScriptsCallTwinsAsMethodsOfTheirTargets) {
  auto image = ui->AddComponent<Image>();
  lua::LuaEnv env;
  env.DoString(R"(
    local ui = CS.Engine.GameObject.Find("UI")
    local image = ui:GetComponent("Engine.UI.Image")
    tween = image:DOFade1(0, 1):SetEase(CS.Engine.Tweening.Ease.Linear)
    done = false
    tween:OnComplete(function() done = true end)
  )");
  Time::SetTimeScale(0);
  rt.Tick(0.5f);
  EXPECT_NEAR(image->color().a, 0.5f, 1e-5);
  rt.Tick(0.6f);
  EXPECT_EQ(quortest::FirstText(env, "return done"), "true");
  EXPECT_EQ(quortest::FirstText(env, "return tostring(CS.TweenExtendIgnoreTimeScale.IGNORE_TIMESCALE)"), "true");
}

}  // namespace
