#include "sdk/DorvishMobileContent.h"

#include <nlohmann/json.hpp>

#include "platform/ui/NullReferenceError.h"
#include "sdk/AdManagerSettings.h"
#include "sdk/DorvishMobileBase.h"

AdManagerSettings& DorvishMobileContent::Settings() {
  auto s = AdManagerSettings::Instance();
  if (!s) throw platform::NullReferenceError("AdManagerSettings.Instance");
  return *s;
}

std::string DorvishMobileContent::umengChannel() {
  const auto& v = Settings().umengChannel;
  if (!v || v->find_first_not_of(" \t\r\n\v\f") == std::string::npos) return "GooglePlay";
  return *v;
}

DorvishMobileContent::Text DorvishMobileContent::Admob_appid() { return Settings().AndroidAdmobId; }
DorvishMobileContent::Text DorvishMobileContent::UmengAppid() { return Settings().AndroidUmengAppid; }
DorvishMobileContent::Text DorvishMobileContent::PangleAppID() { return Settings().AndroidPangleAppID; }
DorvishMobileContent::Text DorvishMobileContent::FacebookAppid() { return Settings().AndroidFacebookID; }
DorvishMobileContent::Text DorvishMobileContent::FacebookDisplayName() { return Settings().AndroidFacebookDisplayname; }
DorvishMobileContent::Text DorvishMobileContent::GameId() { return Settings().AndroidGameId; }
DorvishMobileContent::Text DorvishMobileContent::GameSecret() { return Settings().AndroidGameSecret; }
DorvishMobileContent::Text DorvishMobileContent::APPSFLYER_DEV_KEY() { return Settings().AppsFlyerDevKey; }

std::string DorvishMobileContent::AdJsonString() {
  auto& s = Settings();
  auto arr = [](const AdManagerSettings::TextArray& a) { return a ? nlohmann::ordered_json(*a) : nlohmann::ordered_json(nullptr); };
  nlohmann::ordered_json j;
  j["bannerIds"] = arr(s.AndroidBannerID);
  j["interstIds"] = arr(s.AndroidInterstitialID);
  j["videoIds"] = arr(s.AndroidVideoID);
  j["rewardedInterstitiaIds"] = arr(s.AndroidRewardedInterstitialID);
  j["openIds"] = arr(s.AndroidOpenID);
  std::string text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  DorvishMobileBase::DorvishLog("json字符串的值" + text);
  return text;
}
