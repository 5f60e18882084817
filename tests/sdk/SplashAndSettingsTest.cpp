// The settings asset and its derived values, the analytics start and the
// logo splash.
#include "core/GateConfig.h"
#include "platform/AnalyticsClient.h"
#include "platform/AnalyticsRecorder.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/ui/Image.h"
#include "sdk/AnalyticsInit.h"
#include "sdk/DorvishMobileContent.h"
#include "sdk/LogoZoom.h"
#include "SdkFixture.h"

using namespace sdktest;
using platform::ScreenOrientation;

class SettingsTest : public SdkFixture {};

TEST_F(SettingsTest, TheAssetLoadsOnceAndAMissingOneIsRetried) {
  RemoveSettings();
  EXPECT_EQ(AdManagerSettings::Instance(), nullptr);
  EXPECT_THROW(DorvishMobileContent::GameId(), std::exception);
  WriteSettings({{"$type", "AdManagerSettings"}});
  auto s = AdManagerSettings::Instance();
  ASSERT_TRUE(s);
  EXPECT_EQ(AdManagerSettings::Instance(), s);
  EXPECT_EQ(log.Texts(platform::LogType::Log), std::vector<std::string>{"AdManagerSettings Loaded"});
  // The defaults of a fresh asset.
  EXPECT_EQ(s->RepeatTime, 120);
  EXPECT_EQ(s->umengChannel, "GooglePlay");
  EXPECT_EQ(s->AndroidFacebookDisplayname, "Android");
  EXPECT_EQ(s->iOSFacebookDisplayname, "ios");
  EXPECT_EQ(s->AppsFlyerDevKey->size(), 22u);
  EXPECT_EQ(s->AndroidGameId, std::nullopt);
  EXPECT_EQ(DorvishMobileContent::APPSFLYER_DEV_KEY(), s->AppsFlyerDevKey);
}

TEST_F(SettingsTest, DerivedValues) {
  struct Row {
    nlohmann::json channel;
    std::string want;
  };
  for (const auto& row : std::vector<Row>{{"   ", "GooglePlay"}, {"", "GooglePlay"}, {nullptr, "GooglePlay"},
                                          {"Huawei", "Huawei"}}) {
    WriteSettings({{"umengChannel", row.channel}, {"$type", "AdManagerSettings"}});
    EXPECT_EQ(DorvishMobileContent::umengChannel(), row.want) << row.channel;
  }
  WriteSettings(DefaultSettings());
  EXPECT_EQ(DorvishMobileContent::Channel(), "GooglePlay");
  EXPECT_EQ(DorvishMobileContent::AppsFlyerAppid(), "GooglePlay");
  EXPECT_EQ(DorvishMobileContent::FacebookAppid(), "fb-id");
  EXPECT_EQ(DorvishMobileContent::GameSecret(), "game-secret-0123456789");
  EXPECT_EQ(DorvishMobileContent::baseUrl(), "");
  EXPECT_EQ(DorvishMobileContent::GameServiceOverTime(), 0);
}

TEST_F(SettingsTest, AdJsonStringListsTheFiveArraysInOrderWithNullForUnset) {
  WriteSettings({{"$type", "AdManagerSettings"}});
  DorvishMobileBase::isDebug = true;
  const std::string nulls =
      R"({"bannerIds":null,"interstIds":null,"videoIds":null,"rewardedInterstitiaIds":null,"openIds":null})";
  EXPECT_EQ(DorvishMobileContent::AdJsonString(), nulls);
  EXPECT_TRUE(log.Contains(platform::LogType::Log, "Dorvish->json字符串的值" + nulls));
  WriteSettings({{"$type", "AdManagerSettings"}, {"AndroidOpenID", {"o1", "o2"}}, {"AndroidBannerID", nlohmann::json::array()}});
  EXPECT_EQ(DorvishMobileContent::AdJsonString(),
            R"({"bannerIds":[],"interstIds":null,"videoIds":null,"rewardedInterstitiaIds":null,"openIds":["o1","o2"]})");
}

TEST_F(SettingsTest, AnalyticsStartsTheClientUnderItsObjectInOrder) {
  GateConfig::SetSource({[] { return std::string("Develop"); },
                         [] { return std::optional<std::string>(R"({"Develop":{"thinkingAppId":"app-77"}})"); },
                         [] { return false; }});
  GateConfig::ResetForTests();
  platform::AnalyticsRecorder::Instance().Clear();
  auto host = platform::GameObject::Create("Boot");
  host->AddComponent<AnalyticsInit>();
  Frames(1);
  auto calls = platform::AnalyticsRecorder::Instance().Calls();
  using K = platform::AnalyticsRecorder::CallKind;
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].kind, K::Start);
  EXPECT_EQ(calls[0].appId, "app-77");
  EXPECT_EQ(calls[0].text, AnalyticsInit::collectorUrl);
  EXPECT_EQ(calls[0].mode, 0);
  EXPECT_EQ(calls[0].timeZone, "");
  EXPECT_EQ(calls[1].kind, K::Identify);
  EXPECT_EQ(calls[1].text, "device-1234567890");
  EXPECT_EQ(calls[2].kind, K::ClearSuperProperties);
  EXPECT_EQ(calls[3].kind, K::EnableAutoTrack);
  EXPECT_EQ(calls[3].flags, 243);
  auto child = platform::GameObject::Find("AnalyticsClient");
  ASSERT_TRUE(child);
  EXPECT_EQ(child->transform()->parent(), host->transform());
  EXPECT_TRUE(child->GetComponent<platform::AnalyticsClient>());
  EXPECT_FALSE(log.Contains("device-1234567890"));
  Frames(3);
  EXPECT_EQ(platform::AnalyticsRecorder::Instance().Calls().size(), 4u);
  GateConfig::SetSource({});
  GateConfig::ResetForTests();
}

class SplashTest : public SdkFixture {
 protected:
  SplashTest() {
    rt.AddBuiltInScene(LogoZoom::kNextScene, nlohmann::json{{"objects", nlohmann::json::array()}});
    rt.AddBuiltInScene("Boot", nlohmann::json{{"objects", nlohmann::json::array()}});
  }
  void Screen(int w, int h, ScreenOrientation o) {
    auto& s = platform::DeviceProfile::Current().screen;
    s.width = w;
    s.height = h;
    s.orientation = o;
  }
  std::shared_ptr<LogoZoom> Build(bool dark, bool withBg = true) {
    logo = platform::GameObject::CreateWithRectTransform("DorvishLogo");
    logo->AddComponent<platform::Image>();
    if (withBg) bg = platform::GameObject::CreateWithRectTransform("DorvishBg")->AddComponent<platform::Image>();
    auto z = platform::GameObject::Create("Splash")->AddComponent<LogoZoom>();
    z->isDark = dark;
    z->darkSp = sprite;
    return z;
  }
  platform::Vector2 Size() { return logo->GetComponent<platform::RectTransform>()->sizeDelta(); }
  std::string ActiveScene() { return rt.Scenes().GetActiveScene()->name(); }

  std::shared_ptr<platform::GameObject> logo;
  std::shared_ptr<platform::Image> bg;
  std::shared_ptr<platform::Sprite> sprite = std::make_shared<platform::Sprite>("dark-logo", "");
};

TEST_F(SplashTest, TheLogoIsSizedForTheScreenAndItsOrientation) {
  struct Row {
    int w, h;
    ScreenOrientation o;
    float x, y;
  };
  const std::vector<Row> rows = {
      {1080, 1920, ScreenOrientation::Portrait, 360, 360 / 1.4238f},
      {1080, 1920, ScreenOrientation::PortraitUpsideDown, 360, 360 / 1.4238f},
      {1920, 1080, ScreenOrientation::LandscapeLeft, 216 * 1.4238f, 216},
      {1920, 1080, ScreenOrientation::LandscapeRight, 216 * 1.4238f, 216},  // sized like landscape-left
      {1920, 1080, ScreenOrientation::Other, 384 * 1.4238f, 384},
      {1081, 1920, ScreenOrientation::Portrait, 360, 360 / 1.4238f},  // integer division
  };
  for (const auto& r : rows) {
    Screen(r.w, r.h, r.o);
    Build(false);
    Frames(1);
    EXPECT_NEAR(Size().x, r.x, 0.01) << r.w << "x" << r.h << " " << static_cast<int>(r.o);
    EXPECT_NEAR(Size().y, r.y, 0.01) << r.w << "x" << r.h << " " << static_cast<int>(r.o);
    for (const auto& go : rt.Objects()) platform::DestroyImmediate(go);
  }
}

TEST_F(SplashTest, ARotationResizesWithinAFrameKeepingTheWidth) {
  Screen(1080, 1920, ScreenOrientation::Portrait);
  Build(false);
  Frames(1);
  EXPECT_NEAR(Size().x, 360, 0.01);
  Screen(1920, 1080, ScreenOrientation::LandscapeLeft);
  Frames(1);
  EXPECT_NEAR(Size().x, 307.54, 0.01);
  EXPECT_NEAR(Size().y, 216, 0.01);
}

TEST_F(SplashTest, TheDarkVariantSetsTheSpriteAndTheBackground) {
  Screen(1080, 1920, ScreenOrientation::Portrait);
  Build(true);
  Frames(1);
  EXPECT_EQ(logo->GetComponent<platform::Image>()->sprite(), sprite);
  auto c = bg->color();
  EXPECT_NEAR(c.r, 18 / 255.f, 1e-6);
  EXPECT_NEAR(c.g, 18 / 255.f, 1e-6);
  EXPECT_NEAR(c.b, 18 / 255.f, 1e-6);
  EXPECT_EQ(c.a, 1);
}

TEST_F(SplashTest, AMissingBackgroundFailsOnlyTheDarkVariant) {
  Build(false, false);
  Frames(1);
  EXPECT_EQ(log.Count(platform::LogType::Error), 0u);
  for (const auto& go : rt.Objects()) platform::DestroyImmediate(go);
  Build(true, false);
  Frames(1);
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "DorvishBg"));
}

TEST_F(SplashTest, TheNextSceneLoadsAfterThreeSecondsOfRealTimeAlsoAtTimeScaleZero) {
  for (float scale : {1.0f, 0.0f}) {
    platform::Time::SetTimeScale(scale);
    rt.Scenes().LoadScene("Boot");
    Build(false);
    Frames(1, 1.0f);  // starts
    Frames(2, 1.0f);
    EXPECT_NE(ActiveScene(), LogoZoom::kNextScene) << scale;
    Frames(2, 1.0f);
    EXPECT_EQ(ActiveScene(), LogoZoom::kNextScene) << scale;
    for (const auto& go : rt.Objects()) platform::DestroyImmediate(go);
  }
  platform::Time::SetTimeScale(1);
}
