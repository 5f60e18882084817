#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Time.h"
#include "platform/lua/LuaBind.h"
#include "platform/ui/MeshText.h"
#include "platform/ui/RichMeshText.h"
#include "platform/ui/Text.h"
#include "uigraphics/TextNumberScroll.h"
#include "uikit/AudioManager.h"
#include "platform/AudioClip.h"

using namespace platform;
using E = TextNumberScroll::EasingType;

namespace {

class TextNumberScrollTest : public ::testing::Test {
 protected:
  TextNumberScrollTest() {
    runtime.Tick(0.1f);
    go = GameObject::Create("Coins");
    label = go->AddComponent<Text>();
    scroll = go->AddComponent<TextNumberScroll>();
    scroll->onScrollEnd->AddListener([this] { ++ends; });
  }
  ~TextNumberScrollTest() override { Time::SetTimeScale(1); }

  // Frames of `dt` until the count ends; the labels shown on the way.
  std::vector<std::string> RunCount(float dt, int maxFrames = 1000) {
    std::vector<std::string> shown{label->text()};
    for (int i = 0; i < maxFrames && scroll->isPlaying(); ++i) {
      runtime.Tick(dt);
      shown.push_back(label->text());
    }
    return shown;
  }

  Runtime runtime;
  std::shared_ptr<GameObject> go;
  std::shared_ptr<Text> label;
  std::shared_ptr<TextNumberScroll> scroll;
  int ends = 0;
};

}  // namespace

TEST_F(TextNumberScrollTest, FormatsWithSuffixesAndReadsItsOwnTextBack) {
  struct Case {
    int64_t number;
    const char* text;
    int64_t readBack;
  } cases[] = {
      {0, "0", 0},
      {9999, "9999", 9999},
      {-50000, "-50000", -50000},  // negatives are never suffixed
      {10000, "10K", 10000},
      {10050, "10.05K", 10050},
      {12500, "12.5K", 12500},
      {123456789, "123.46M", 123460000},
      {1005000, "1M", 1000000},  // 1.005 in single precision rounds down
      {999995, "999.99K", 999990},
      {999999, "1000K", 1000000},
      {1000000000, "1B", 1000000000},
      {INT64_MAX, "9.22AB", 9219999855308230656},  // 1000^6 in single precision
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    std::string s = scroll->FormatNumber(c.number, true);
    EXPECT_EQ(s, c.text);
    auto back = TextNumberScroll::ParseNumber(s);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, c.readBack);
  }
  EXPECT_EQ(scroll->FormatNumber(123456789, false), "123456789");
  scroll->floatCount = 0;  // an exact tie of the float goes to even, as printf does
  EXPECT_EQ(scroll->FormatNumber(12500, true), "12K");
  EXPECT_EQ(scroll->FormatNumber(13500, true), "14K");
}

TEST_F(TextNumberScrollTest, ParsingPrefersTwoLetterSuffixesAndRejectsNonNumbers) {
  EXPECT_EQ(TextNumberScroll::ParseNumber("1.5AB"), int64_t(1499999976460124160));  // 1.5 * float(1e18)
  EXPECT_EQ(TextNumberScroll::ParseNumber("2B"), int64_t(2000000000));
  EXPECT_EQ(TextNumberScroll::ParseNumber(" 3.5 K"), int64_t(3500));
  EXPECT_EQ(TextNumberScroll::ParseNumber("-12"), int64_t(-12));
  // Beyond the 64-bit range: saturated, never undefined.
  EXPECT_EQ(TextNumberScroll::ParseNumber("999AK"), INT64_MAX);
  EXPECT_EQ(TextNumberScroll::ParseNumber("-999AK"), INT64_MIN);
  for (const char* bad : {"", "abc", "12x", "K", "1.2.3M", "nanK", "infM", "99999999999999999999"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(TextNumberScroll::ParseNumber(bad));
  }
}

TEST_F(TextNumberScrollTest, EveryCurveStartsAtZeroEndsAtOneAndInOutCurvesPassTheMiddle) {
  for (int i = 0; i <= 30; ++i) {
    SCOPED_TRACE(i);
    auto e = static_cast<E>(i);
    EXPECT_NEAR(TextNumberScroll::UpdateEasing(0, e), 0.f, 1e-6f);
    EXPECT_NEAR(TextNumberScroll::UpdateEasing(1, e), 1.f, 1e-6f);
  }
  for (E e : {E::InOutQuad, E::InOutCubic, E::InOutQuart, E::InOutQuint, E::InOutSine, E::InOutExpo, E::InOutCirc,
              E::InOutBack, E::InOutElastic, E::InOutBounce})
    EXPECT_NEAR(TextNumberScroll::UpdateEasing(0.5f, e), 0.5f, 1e-6f) << static_cast<int>(e);
  for (float t = 0; t <= 1.f; t += 0.01f) {
    float v = TextNumberScroll::UpdateEasing(t, E::InOutCirc);
    EXPECT_GE(v, 0.f);
    EXPECT_LE(v, 1.f);
  }
  EXPECT_FLOAT_EQ(TextNumberScroll::UpdateEasing(0.3f, static_cast<E>(99)), 0.3f);  // unknown: linear
}

TEST_F(TextNumberScrollTest, CountsInFullDigitsOnRealTimeAndEndsSuffixedOnce) {
  Time::SetTimeScale(0);
  scroll->Scroll(500);
  EXPECT_EQ(label->text(), "500");
  EXPECT_FALSE(scroll->isPlaying());
  scroll->Scroll(500);
  EXPECT_FALSE(scroll->isPlaying());

  scroll->Scroll(25000);
  ASSERT_TRUE(scroll->isPlaying());
  auto shown = RunCount(0.1f);
  // 1.5 s at 0.1 s a frame: about 15 steps, every one in full digits.
  EXPECT_GE(shown.size(), 14u);
  EXPECT_LE(shown.size(), 17u);
  int64_t last = 500;
  for (size_t i = 0; i + 1 < shown.size(); ++i) {
    SCOPED_TRACE(shown[i]);
    EXPECT_EQ(shown[i].find('K'), std::string::npos);
    auto v = TextNumberScroll::ParseNumber(shown[i]);
    ASSERT_TRUE(v);
    EXPECT_GE(*v, last);
    EXPECT_LE(*v, 25000);
    last = *v;
  }
  EXPECT_EQ(label->text(), "25K");
  EXPECT_EQ(ends, 1);
  runtime.Tick(0.1f);
  EXPECT_EQ(ends, 1);
}

TEST_F(TextNumberScrollTest, ANewTargetMidCountJumpsToThePreviousOneAndCountsOnFromIt) {
  scroll->Scroll(1000);
  scroll->Scroll(20000);
  runtime.Tick(0.1f);
  runtime.Tick(0.1f);
  ASSERT_TRUE(scroll->isPlaying());
  scroll->Scroll(50000);
  // StopScroll showed "20K"; the new count started from it in this call.
  auto first = TextNumberScroll::ParseNumber(label->text());
  ASSERT_TRUE(first);
  EXPECT_GE(*first, 20000);
  EXPECT_LT(*first, 50000);
  RunCount(0.1f);
  EXPECT_EQ(label->text(), "50K");
  EXPECT_EQ(ends, 1);  // the interrupted count does not report an end
}

TEST_F(TextNumberScrollTest, AnOvershootingLastFrameShowsTheTarget) {
  scroll->easing = E::InCirc;  // NaN past t = 1
  scroll->duration = 1.f;
  scroll->Scroll(0);
  scroll->Scroll(100);
  runtime.Tick(0.7f);
  runtime.Tick(0.7f);  // t = 1.5 on this step
  EXPECT_EQ(label->text(), "100");
  RunCount(0.1f);
  EXPECT_EQ(label->text(), "100");
  EXPECT_EQ(ends, 1);
}

TEST_F(TextNumberScrollTest, ExtremeTargetsSaturateInsteadOfOverflowing) {
  scroll->Scroll(INT64_MIN + 1);
  scroll->Scroll(INT64_MAX);
  RunCount(0.5f);
  EXPECT_EQ(label->text(), "9.22AB");
  EXPECT_EQ(ends, 1);
}

TEST_F(TextNumberScrollTest, DisableStopsAndShowsTheTargetAndInactiveComponentsDoNotCount) {
  // Never given a target: disabling shows 0.
  label->SetText("12");
  scroll->SetEnabled(false);
  EXPECT_EQ(label->text(), "0");
  scroll->SetEnabled(true);

  scroll->Scroll(10);
  scroll->Scroll(40000);
  ASSERT_TRUE(scroll->isPlaying());
  go->SetActive(false);  // disable stops the count and shows the target
  EXPECT_FALSE(scroll->isPlaying());
  EXPECT_EQ(label->text(), "40K");
  scroll->Scroll(50000);  // inactive: the previous target stays shown
  EXPECT_FALSE(scroll->isPlaying());
  EXPECT_EQ(label->text(), "40K");
  go->SetActive(true);  // enabling starts nothing
  EXPECT_FALSE(scroll->isPlaying());
  scroll->StopScroll();
  EXPECT_EQ(label->text(), "50K");
  EXPECT_EQ(ends, 0);
}

TEST_F(TextNumberScrollTest, ACountWithNoNumberToStartFromEndsAloneAndKeepsTheTarget) {
  auto bare = GameObject::Create("Bare");
  auto s = bare->AddComponent<TextNumberScroll>();
  LogCapture logs;
  s->Scroll(1);
  s->Scroll(2);  // no label to read the start from
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->targetNumber(), 2);
  EXPECT_TRUE(logs.Contains(LogType::Error, "TextNumberScroll at Bare: cannot count from"));
  auto late = bare->AddComponent<Text>();
  late->SetText("many");
  s->Scroll(3);  // StopScroll shows "2", then the count runs from it
  EXPECT_TRUE(s->isPlaying());
  s->StopScroll();
  EXPECT_EQ(late->text(), "3");
}

TEST_F(TextNumberScrollTest, WritesTheFirstTextKindAndLogsWhenThereIsNone) {
  auto meshObj = GameObject::Create("Mesh");
  auto mesh = meshObj->AddComponent<MeshText>();
  auto rich = meshObj->AddComponent<RichMeshText>();
  auto s = meshObj->AddComponent<TextNumberScroll>();
  s->SetValue(12500, true);
  EXPECT_EQ(mesh->text(), "12.5K");
  EXPECT_EQ(rich->text(), "");
  EXPECT_EQ(s->GetValue(), "12.5K");

  auto richObj = GameObject::Create("Rich");
  auto r = richObj->AddComponent<RichMeshText>();
  auto s2 = richObj->AddComponent<TextNumberScroll>();
  s2->SetValue(7, true);
  EXPECT_EQ(r->text(), "7");

  auto bare = GameObject::Create("Bare");
  auto s3 = bare->AddComponent<TextNumberScroll>();
  EXPECT_FALSE(s3->GetValue());
  LogCapture logs;
  s3->SetValue(1, true);
  s3->SetValue(2, true);
  EXPECT_EQ(logs.Count(LogType::Error), 2u);
  EXPECT_TRUE(logs.Contains(LogType::Error,
                            "TextNumberScroll at Bare needs a UI text, a text-mesh text or a rich-text mesh text on the same object"));
  auto late = bare->AddComponent<Text>();
  s3->SetValue(3, true);
  EXPECT_EQ(late->text(), "3");
}

TEST_F(TextNumberScrollTest, ScriptsScrollAndHearTheEnd) {
  lua::LuaEnv env;
  env.SetGlobal("scroll", scroll);
  env.DoString(R"(
    ended = 0
    scroll.duration = 0.2
    scroll.easing = CS.TextNumberScroll.EasingType.OutQuad
    scroll.onScrollEnd:AddListener(function() ended = ended + 1 end)
    scroll:Scroll(10)
    scroll:Scroll(20000)
  )");
  RunCount(0.1f);
  EXPECT_EQ(label->text(), "20K");
  auto r = env.DoString("return ended, scroll:GetValue()");
  EXPECT_EQ(r[0].As<int64_t>(), 1);
  EXPECT_EQ(r[1].As<std::string>(), "20K");
}

TEST_F(TextNumberScrollTest, StepSoundOncePerCountOrOncePerFrameAfterTheFirst) {
  auto clip = std::make_shared<AudioClip>("tick", 0.1f);
  scroll->scrollAudio = clip;
  auto source = Oskrel::AudioManager::Inst()->AudioSource;
  ASSERT_TRUE(source);
  auto plays = [&] { return source->Recorded().size(); };

  scroll->Scroll(0);
  scroll->Scroll(1000);
  size_t before = plays();
  auto frames = RunCount(0.1f).size() - 1;
  EXPECT_EQ(plays() - before, frames);  // one per frame after the first step

  scroll->onceAudio = true;
  before = plays();
  scroll->Scroll(2000);
  RunCount(0.1f);
  EXPECT_EQ(plays() - before, 1u);
  EXPECT_EQ(source->Recorded().back().clip, "tick");
}
