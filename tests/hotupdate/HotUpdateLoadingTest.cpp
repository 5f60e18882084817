#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hotupdate/HotUpdateLoading.h"
#include "hotupdate/ScreenFixture.h"
#include "platform/Application.h"
#include "platform/DeviceProfile.h"
#include "platform/Log.h"
#include "platform/MonoBehaviour.h"
#include "platform/lua/LuaBind.h"

namespace screen_test {
namespace {

using platform::LogType;

TEST_F(ScreenFixture, OpenBindsTheHiddenPanelAndShowsIt) {
  Open();
  EXPECT_TRUE(HotUpdateLoading::Bound());
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(pop->activeSelf());  // the alert waits for a call
  EXPECT_EQ(HotUpdateLoading::tip, tipText);  // found under "text_tip", not on it
  EXPECT_EQ(HotUpdateLoading::tip_percent, speedText);
  EXPECT_EQ(HotUpdateLoading::slider, bar);
  EXPECT_EQ(HotUpdateLoading::ui_Alert, pop);
  EXPECT_EQ(HotUpdateLoading::alert_Title, titleText);
  EXPECT_EQ(HotUpdateLoading::alert_Content, contentText);
  EXPECT_EQ(HotUpdateLoading::alert_OK, okButton);
  EXPECT_EQ(HotUpdateLoading::alert_Close, closeButton);
  EXPECT_EQ(HotUpdateLoading::alert_OKTxt, okText);
  EXPECT_EQ(HotUpdateLoading::fx, fx);

  HotUpdateLoading::SetFXVisible(false);
  EXPECT_FALSE(fx->activeSelf());
  HotUpdateLoading::SetFXVisible(true);
  EXPECT_TRUE(fx->activeSelf());
  HotUpdateLoading::Close();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(HotUpdateLoading::Bound());  // hidden, still bound
  HotUpdateLoading::SetLoadingTipUp("still set");
  EXPECT_EQ(speedText->text(), "still set");
}

TEST_F(ScreenFixture, DownloadSizesAndProgress) {
  struct Case {
    float percent;
    long long finished, total;
    const char* text;
  };
  const Case cases[] = {
      {0.25f, 262144, 1048576, "Downloading 256.00K/1024.00K"},  // 1048576 is not above 1048576
      {0.15f, 1572864, 10485760, "Downloading 1.50M/10.00M"},
      {0.625f, 500, 800, "Downloading 500.00B/800.00B"},
      {0.5f, 512, 1024, "Downloading 512.00B/1024.00B"},  // 1024 is not above 1024
      {0.5f, 1, 1025, "Downloading 0.00K/1.00K"},          // the unit follows the total alone
      {1.0f, 1048577, 1048577, "Downloading 1.00M/1.00M"},
      {0.0f, 0, 0, "Downloading 0.00B/0.00B"},
  };
  Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    HotUpdateLoading::SetLoadingPercent(c.percent, c.finished, c.total);
    EXPECT_FLOAT_EQ(bar->value(), c.percent);
    EXPECT_EQ(speedText->text(), c.text);
  }
}

TEST_F(ScreenFixture, CountsGiveRealFractions) {
  struct Case {
    bool check;  // file check, else transfer
    int done, total;
    float bar;
    const char* text;
  };
  const Case cases[] = {
      {true, 0, 120, 0.0f, "Checking 0%"},
      {true, 1, 3, 1.0f / 3, "Checking 33%"},
      {true, 29, 100, 0.29f, "Checking 29%"},  // no float rounding down to 28
      {true, 119, 120, 119.0f / 120, "Checking 99%"},
      {true, 120, 120, 1.0f, "Checking 100%"},
      {true, 0, 0, 1.0f, "Checking 100%"},  // nothing to check is done
      {false, 3, 8, 0.375f, "Moving 3 of 8"},
      {false, 1234, 2000, 0.617f, "Moving 1,234 of 2,000"},  // numbers, formatted by the locale text
      {false, 0, 0, 1.0f, "Moving 0 of 0"},
  };
  Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    if (c.check)
      HotUpdateLoading::SetFileCheckPercent(c.done, c.total);
    else
      HotUpdateLoading::SetTransferPercent(c.done, c.total);
    EXPECT_FLOAT_EQ(bar->value(), c.bar);
    EXPECT_EQ(speedText->text(), c.text);
  }
}

TEST_F(ScreenFixture, TipsComeFromTheLocaleAndUpperTipIsLiteral) {
  Open();
  HotUpdateLoading::SetLoadingTip("check_version");
  EXPECT_EQ(tipText->text(), "Checking the version");
  HotUpdateLoading::SetLoadingTip("no_such_key");
  EXPECT_EQ(tipText->text(), "");  // a missing key shows no text
  HotUpdateLoading::SetLoadingTipUp("check_version");
  EXPECT_EQ(speedText->text(), "check_version");
  HotUpdateLoading::SetProgress(0.4f);
  EXPECT_FLOAT_EQ(bar->value(), 0.4f);
}

TEST_F(ScreenFixture, BeforeOpenNothingIsTouched) {
  platform::LogCapture log;
  tipText->SetText("scene tip");
  HotUpdateLoading::SetLoadingTip("check_version");
  HotUpdateLoading::SetLoadingTipUp("x");
  HotUpdateLoading::SetProgress(0.5f);
  HotUpdateLoading::SetLoadingPercent(0.5f, 1, 2);
  HotUpdateLoading::SetFileCheckPercent(1, 2);
  HotUpdateLoading::SetTransferPercent(1, 2);
  EXPECT_EQ(log.Count(LogType::Error), 0u);  // these setters are quiet while unbound
  bool called = false;
  HotUpdateLoading::AlertRetry("tips", [&] { called = true; });
  HotUpdateLoading::AlertUpdateApp("https://store.example/app");
  HotUpdateLoading::SetFXVisible(false);
  HotUpdateLoading::Close();
  EXPECT_EQ(log.Count(LogType::Error), 4u);
  EXPECT_TRUE(log.Contains(LogType::Error, "HotUpdateLoading.AlertRetry before Open"));
  EXPECT_EQ(tipText->text(), "scene tip");
  EXPECT_EQ(speedText->text(), "");
  EXPECT_FLOAT_EQ(bar->value(), 0.0f);
  EXPECT_FALSE(pop->activeSelf());
  EXPECT_TRUE(fx->activeSelf());
  EXPECT_EQ(okButton->onClick().ListenerCount(), 0u);
  EXPECT_FALSE(called);
}

TEST_F(ScreenFixture, AlertRetryKeepsOnlyTheLastCallback) {
  Open();
  int first = 0, second = 0;
  HotUpdateLoading::AlertRetry("first error", [&] { ++first; });
  HotUpdateLoading::AlertRetry("Network down", [&] { ++second; });
  EXPECT_TRUE(pop->activeSelf());
  EXPECT_EQ(titleText->text(), "Update failed");
  EXPECT_EQ(contentText->text(), "Network down");
  EXPECT_EQ(okText->text(), "Retry");
  EXPECT_EQ(okButton->onClick().ListenerCount(), 1u);

  okButton->Press();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(pop->activeSelf());
  EXPECT_EQ(okButton->onClick().ListenerCount(), 0u);
  okButton->Press();  // hidden and without listeners
  EXPECT_EQ(second, 1);
}

TEST_F(ScreenFixture, AlertRetryCallbackMayRaiseTheAlertAgain) {
  Open();
  int presses = 0;
  std::function<void()> again = [&] {
    ++presses;
    HotUpdateLoading::AlertRetry("still down", again);
  };
  HotUpdateLoading::AlertRetry("down", again);
  okButton->Press();
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(pop->activeSelf());
  EXPECT_EQ(contentText->text(), "still down");
  EXPECT_EQ(okButton->onClick().ListenerCount(), 1u);
  okButton->Press();
  EXPECT_EQ(presses, 2);
}

TEST_F(ScreenFixture, AlertUpdateAppOpensOnlyStoreAndWebLinksOnAndroid) {
  struct Case {
    platform::RuntimePlatform device;
    const char* url;
    bool opened;
    bool refusedHere;  // refused by the screen itself
  };
  const Case cases[] = {
      {platform::RuntimePlatform::IPhonePlayer, "https://store.example/app", false, false},
      {platform::RuntimePlatform::WindowsPlayer, "https://store.example/app", false, false},
      {platform::RuntimePlatform::Android, "https://store.example/app", true, false},
      {platform::RuntimePlatform::Android, "market://details?id=com.example", true, false},
      {platform::RuntimePlatform::Android, "intent://scan/#Intent;scheme=x;end", false, true},
      {platform::RuntimePlatform::Android, "file:///data/local/evil", false, true},
      {platform::RuntimePlatform::Android, "javascript:alert(1)", false, true},
      {platform::RuntimePlatform::Android, "", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    platform::DeviceProfile device;
    device.platform = c.device;
    platform::ScopedDeviceProfile scoped(device);
    platform::LogCapture log;
    Open();
    HotUpdateLoading::AlertUpdateApp(c.url);
    EXPECT_EQ(titleText->text(), "New version");
    EXPECT_EQ(contentText->text(), "Please update the app");
    EXPECT_EQ(okText->text(), "Update");
    okButton->Press();
    okButton->Press();
    const auto& opened = platform::DeviceProfile::Current().record.openedUrls;
    const std::vector<std::string> expected =
        c.opened ? std::vector<std::string>{c.url, c.url} : std::vector<std::string>{};
    EXPECT_EQ(opened, expected);
    EXPECT_EQ(log.Contains(LogType::Warning, "AlertUpdateApp refused url scheme"), c.refusedHere);
    EXPECT_TRUE(pop->activeSelf());  // the player can only leave or press again
    EXPECT_EQ(okButton->onClick().ListenerCount(), 1u);
  }
}

TEST_F(ScreenFixture, AlertUpdateAppReplacesTheRetryListener) {
  Open();
  int retries = 0;
  HotUpdateLoading::AlertRetry("down", [&] { ++retries; });
  HotUpdateLoading::AlertUpdateApp("https://store.example/app");
  okButton->Press();
  EXPECT_EQ(retries, 0);
  EXPECT_TRUE(pop->activeSelf());
}

class RoutineHost : public platform::MonoBehaviour {
  QUOR_OBJECT(screen_test::RoutineHost, "Test.ScreenRoutineHost", platform::MonoBehaviour)
};

platform::Routine Callback(std::shared_ptr<std::vector<std::string>> events) {
  events->push_back("callback start");
  co_yield nullptr;
  events->push_back("callback end");
}

TEST_F(ScreenFixture, AlertRetryEnumeratorWaitsForThePressThenRunsTheCallback) {
  Open();
  auto events = std::make_shared<std::vector<std::string>>();
  auto host = platform::GameObject::Create("host")->AddComponent<RoutineHost>();
  auto outer = [](std::shared_ptr<std::vector<std::string>> ev) -> platform::Routine {
    co_yield HotUpdateLoading::AlertRetryEnumerator("Network down", Callback(ev).Share()).Share();
    ev->push_back("after");
  };
  host->StartCoroutine(outer(events));
  for (int i = 0; i < 5; ++i) runtime.Tick(0.02f);
  EXPECT_TRUE(pop->activeSelf());
  EXPECT_EQ(contentText->text(), "Network down");
  EXPECT_TRUE(events->empty());

  okButton->Press();
  EXPECT_FALSE(pop->activeSelf());
  for (int i = 0; i < 5; ++i) runtime.Tick(0.02f);
  EXPECT_EQ(*events, (std::vector<std::string>{"callback start", "callback end", "after"}));
}

TEST_F(ScreenFixture, AlertRetryEnumeratorEndsAtOnceWhileUnbound) {
  auto events = std::make_shared<std::vector<std::string>>();
  auto r = HotUpdateLoading::AlertRetryEnumerator("x", Callback(events).Share());
  EXPECT_FALSE(r.Step());
  EXPECT_TRUE(events->empty());
  EXPECT_FALSE(pop->activeSelf());
}

TEST_F(ScreenFixture, DestroyedPanelUnbindsTheScreen) {
  Open();
  HotUpdateLoading::SetLoadingTipUp("before");
  platform::DestroyImmediate(panel);
  EXPECT_FALSE(HotUpdateLoading::Bound());
  platform::LogCapture log;
  HotUpdateLoading::SetLoadingTipUp("after");
  HotUpdateLoading::SetProgress(0.5f);
  HotUpdateLoading::AlertRetry("x", [] {});
  HotUpdateLoading::Close();
  EXPECT_EQ(log.Count(LogType::Error), 0u);
}

TEST_F(ScreenFixture, MissingWidgetsAreReportedAndTheRestWorks) {
  platform::DestroyImmediate(fx);
  platform::DestroyImmediate(speedText->gameObject());
  platform::LogCapture log;
  Open();
  EXPECT_TRUE(log.Contains(LogType::Error, "\"text_speed\""));
  EXPECT_TRUE(log.Contains(LogType::Error, "\"Slider/Background/FX\""));
  HotUpdateLoading::SetLoadingPercent(0.5f, 512, 1024);
  HotUpdateLoading::SetFXVisible(false);
  EXPECT_FLOAT_EQ(bar->value(), 0.5f);
  HotUpdateLoading::SetLoadingTip("check_version");
  EXPECT_EQ(tipText->text(), "Checking the version");
}

TEST_F(ScreenFixture, OpenAgainDropsTheOldBindings) {
  Open();
  auto bare = platform::GameObject::CreateWithRectTransform("OtherCanvas");
  HotUpdateLoading::Open(bare->transform());
  EXPECT_FALSE(HotUpdateLoading::Bound());
  EXPECT_EQ(HotUpdateLoading::alert_OK, nullptr);
  HotUpdateLoading::SetLoadingTipUp("not here");
  HotUpdateLoading::AlertRetry("not here", [] {});
  EXPECT_EQ(speedText->text(), "");
  EXPECT_FALSE(pop->activeSelf());
}

TEST_F(ScreenFixture, NoPanelUnderTheCanvasLeavesAHeadlessScreen) {
  platform::DestroyImmediate(panel);
  platform::LogCapture log;
  Open();
  EXPECT_FALSE(HotUpdateLoading::Bound());
  EXPECT_TRUE(log.Contains(LogType::Warning, "no \"UIHotUpdate\" under the main canvas"));
  HotUpdateLoading::SetFXVisible(true);
  HotUpdateLoading::AlertRetry("x", [] {});
  HotUpdateLoading::Close();
  EXPECT_EQ(log.Count(LogType::Error), 0u);  // a headless run is not a failure
}

// The screen as the scripts reach it: its statics and its widgets.
TEST_F(ScreenFixture, ScriptsDriveTheScreenThroughItsStatics) {
  Open();
  platform::lua::LuaEnv env;
  env.DoString(R"(
    local L = CS.Quor.HotUpdate.HotUpdateLoading
    L.SetLoadingPercent(0.25, 262144, 1048576)
    pressed = 0
    L.AlertRetry("try again", function() pressed = pressed + 1 end)
    shown = L.tip_percent.text .. " " .. L.alert_Content.text .. " " .. tostring(L.ui_Alert.activeSelf))");
  EXPECT_EQ(env.GetGlobal<std::string>("shown"), "Downloading 256.00K/1024.00K try again true");
  EXPECT_FLOAT_EQ(bar->value(), 0.25f);
  okButton->Press();
  EXPECT_EQ(env.GetGlobal<int64_t>("pressed"), 1);
}

}  // namespace
}  // namespace screen_test
