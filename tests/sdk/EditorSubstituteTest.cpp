// The editor substitute: off the Android player the alias answers without
// Java, and the ad flows come back as hub events in later frames, on the
// frame order messages, updates, then next-frame routines.
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/lua/LuaEnv.h"
#include "sdk/DorvishMobile.h"
#include "sdk/DorvishMobileManger.h"
#include "sdk/DorvishMobileUtilsEditor.h"
#include "sdk/SDKAgent.h"
#include "SdkFixture.h"
#include "support/LuaText.h"

using namespace sdktest;

namespace {
platform::DeviceProfile EditorRun() {
  auto p = AndroidPlayer();
  p.platform = platform::RuntimePlatform::LinuxEditor;
  p.isEditorMode = true;
  return p;
}
}  // namespace

class EditorSubstituteTest : public SdkFixture {
 protected:
  EditorSubstituteTest() : editor_(EditorRun()) {}

  // Records each hub event as "frame:name".
  void Watch() {
    DorvishMobile::InitializeSdk();
    hub = DorvishMobileManger::Instance();
    ASSERT_TRUE(hub);
    auto rec = [this](const char* name) {
      return [this, name](const DorvishMobileManger::Text& t) { seen.push_back(std::to_string(frame) + ":" + name + "(" + t.value_or("null") + ")"); };
    };
    hub->MOnRewardedVideoShownEvent.Add(rec("shown"));
    hub->MOnRewardedVideoClosedEvent.Add(rec("closed"));
    hub->MOnRewardedVideoLoadedEvent.Add(rec("loaded"));
    hub->MOnInterstitialLoadedEvent.Add(rec("iloaded"));
    hub->MOnInterstitialShownEvent.Add(rec("ishown"));
    hub->MOnInterstitialDismissedEvent.Add(rec("idismissed"));
    hub->MOnRewardedVideoReceivedRewardEvent.Add(
        [this](const DorvishMobileManger::Text& t, const std::string& s, float n) {
          seen.push_back(std::to_string(frame) + ":reward(" + t.value_or("null") + "," + s + "," +
                         std::to_string(static_cast<int>(n)) + ")");
        });
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      ++frame;
      Frames(1);
    }
  }

  platform::ScopedDeviceProfile editor_;
  std::shared_ptr<DorvishMobileManger> hub;
  std::vector<std::string> seen;
  int frame = 0;
};

TEST_F(EditorSubstituteTest, AdFlowsAnswerFrameByFrameAndNeverInsideTheCall) {
  Watch();
  Step();  // the hub's own start frame
  frame = 0;
  seen.clear();
  DorvishMobile::_ShowRewardedVideoAd();
  DorvishMobile::_ShowInterstitialAd();
  DorvishMobile::_LoadRewardedVideoAd();
  DorvishMobile::_LoadInterstitialAd();
  EXPECT_TRUE(seen.empty());
  for (const char* line : {"_ShowRewardedVideoAd", "_ShowInterstitialAd", "_LoadRewardedVideoAd", "_LoadInterstitialAd"})
    EXPECT_TRUE(log.Contains(platform::LogType::Log, line)) << line;
  Step(3);
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "1:shown()", "1:ishown()", "1:loaded(_LoadRewardedVideoAd)", "1:iloaded(_LoadInterstitialAd)",
                      "2:reward(,,1)", "2:closed()", "2:idismissed()",
                  }));
  // No Java call at all.
  EXPECT_TRUE(JavaCalls().empty());
}

TEST_F(EditorSubstituteTest, ACallbackInFlightDiesWithTheHubObject) {
  Watch();
  Step();
  seen.clear();
  DorvishMobile::_ShowRewardedVideoAd();
  Step();
  ASSERT_EQ(seen.size(), 1u);
  platform::DestroyImmediate(hub->gameObject());
  Step(3);
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(EditorSubstituteTest, SynchronousAnswersAndLogLines) {
  DorvishMobile::InitializeSdk();
  EXPECT_TRUE(DorvishMobile::_HasRewardedVideo());
  EXPECT_TRUE(DorvishMobile::_HasRewardedVideo(std::string("v1")));
  DorvishMobile::_LoadAndShowBannerAd(DorvishMobileBase::AdPosition::TopLeft);
  DorvishMobile::_LoadAndShowBannerAd(DorvishMobileBase::AdPosition::BottomCenter, DorvishMobileBase::AdSize::H_50);
  DorvishMobile::_querySkuDetail({"gem", "coin"});
  DorvishMobile::_showFeedBackHtml({{"a", "1"}, {"b", std::nullopt}});
  // The seven-value Android start is accepted and ignored.
  DorvishMobileEditor::InitializeSdk(std::string("[]"), {}, {}, {}, {}, std::string("pk"), {});
  DorvishMobileEditor::InitializeSdk(std::string("[]"), {}, {}, {}, {}, {});
  EXPECT_TRUE(log.Contains(platform::LogType::Log, "_LoadAndShowBannerAd--TopLeft"));
  EXPECT_TRUE(log.Contains(platform::LogType::Log, "_LoadAndShowBannerAd--BottomCenter"));
  EXPECT_TRUE(log.Contains(platform::LogType::Log, R"(["gem","coin"])"));
  EXPECT_TRUE(log.Contains(platform::LogType::Log, R"({"a":"1","b":null}###)"));
  // The named operations go to the debug log only when it is on.
  DorvishMobile::_LoadAppOpenAd();
  EXPECT_FALSE(log.Contains("_LoadAppOpenAd"));
  DorvishMobileBase::isDebug = true;
  DorvishMobile::_LoadAppOpenAd();
  DorvishMobile::_LoginUseGoogleInClient(std::string("client"));
  EXPECT_TRUE(log.Contains(platform::LogType::Log, "Dorvish->_LoadAppOpenAd"));
  EXPECT_TRUE(log.Contains(platform::LogType::Log, "Dorvish->_LoginUseGoogleInClient"));
  EXPECT_FALSE(log.Contains("client"));
  // Neutral device answers.
  EXPECT_EQ(DorvishMobileUtilsEditor::_GetModel(), "");
  EXPECT_FALSE(DorvishMobileUtilsEditor::_HasNotchScreen());
  EXPECT_TRUE(JavaCalls().empty());
}

TEST_F(EditorSubstituteTest, TheAgentShowsAnAdInTheEditorAndGetsItsCallbacks) {
  platform::lua::LuaEnv env;
  env.DoString(R"(
    agent = CS.SDKAgent.Inst
    calls = {}
    agent.onAwardsVideoGetCallback = function() calls[#calls + 1] = "get" end
    agent.onAwardsVideosCloseCallback = function() calls[#calls + 1] = "close" end
  )");
  Step();
  EXPECT_EQ(quortest::FirstText(env, "return agent:ShowAD()"), "true");
  std::vector<std::string> perFrame;
  for (int i = 1; i <= 4; ++i) {
    Step();
    perFrame.push_back(quortest::FirstText(env, "return table.concat(calls, ' ')"));
  }
  EXPECT_EQ(perFrame, (std::vector<std::string>{"", "", "get close", "get close"}));
}
