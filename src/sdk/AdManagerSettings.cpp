#include "sdk/AdManagerSettings.h"

#include "platform/Log.h"
#include "platform/Resources.h"

std::shared_ptr<AdManagerSettings> AdManagerSettings::instance;

namespace {
void Read(const nlohmann::json& doc, const char* member, AdManagerSettings::Text& field) {
  auto it = doc.find(member);
  if (it == doc.end()) return;
  if (it->is_null()) field.reset();
  else field = it->get<std::string>();
}
void Read(const nlohmann::json& doc, const char* member, AdManagerSettings::TextArray& field) {
  auto it = doc.find(member);
  if (it == doc.end()) return;
  if (it->is_null()) field.reset();
  else field = it->get<std::vector<std::string>>();
}
}  // namespace

std::shared_ptr<AdManagerSettings> AdManagerSettings::Instance() {
  if (!platform::IsNull(instance)) return instance;
  instance = platform::Resources::Load<AdManagerSettings>(kResourcePath);
  if (platform::IsNull(instance)) {
    instance.reset();
    return nullptr;
  }
  platform::Debug::Log("AdManagerSettings Loaded");
  return instance;
}

void AdManagerSettings::Reset() { instance.reset(); }

void AdManagerSettings::ReadJson(const nlohmann::json& doc) {
  Read(doc, "iOSBannerID", iOSBannerID);
  Read(doc, "iOSInterstitialID", iOSInterstitialID);
  Read(doc, "iOSVideoID", iOSVideoID);
  Read(doc, "iOSOpenID", iOSOpenID);
  Read(doc, "iOSRewardedInterstitialID", iOSRewardedInterstitialID);
  Read(doc, "AndroidBannerID", AndroidBannerID);
  Read(doc, "AndroidInterstitialID", AndroidInterstitialID);
  Read(doc, "AndroidVideoID", AndroidVideoID);
  Read(doc, "AndroidOpenID", AndroidOpenID);
  Read(doc, "AndroidRewardedInterstitialID", AndroidRewardedInterstitialID);
  platform::ReadField(doc, "RepeatTime", RepeatTime);
  Read(doc, "iOSAdmobId", iOSAdmobId);
  Read(doc, "AppleID", AppleID);
  Read(doc, "iOSUmengAppid", iOSUmengAppid);
  Read(doc, "iOSPangleAppID", iOSPangleAppID);
  Read(doc, "iOSFacebookID", iOSFacebookID);
  Read(doc, "iOSFacebookDisplayname", iOSFacebookDisplayname);
  Read(doc, "iOSFacebookClientToken", iOSFacebookClientToken);
  Read(doc, "iOSGameId", iOSGameId);
  Read(doc, "iOSGameSecret", iOSGameSecret);
  Read(doc, "AndroidAdmobId", AndroidAdmobId);
  Read(doc, "AndroidUmengAppid", AndroidUmengAppid);
  Read(doc, "AndroidPangleAppID", AndroidPangleAppID);
  Read(doc, "AndroidFacebookID", AndroidFacebookID);
  Read(doc, "AndroidFacebookClientToken", AndroidFacebookClientToken);
  Read(doc, "AndroidFacebookDisplayname", AndroidFacebookDisplayname);
  Read(doc, "AndroidGameId", AndroidGameId);
  Read(doc, "AndroidGameSecret", AndroidGameSecret);
  Read(doc, "GoogleGamesAppID", GoogleGamesAppID);
  Read(doc, "GoogleLoginClientId", GoogleLoginClientId);
  Read(doc, "umengChannel", umengChannel);
  Read(doc, "AppsFlyerDevKey", AppsFlyerDevKey);
}
