#pragma once
// The publisher's ad unit and account ids, a built-in settings asset
// ("AdManagerSettings"). Texts and arrays the asset leaves out are unset
// (null). The game id, game secret and attribution key are secrets: they go
// to Java, never to a log line.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/DataAsset.h"

class AdManagerSettings : public platform::DataAsset {
  QUOR_OBJECT(AdManagerSettings, "AdManagerSettings", platform::DataAsset)
 public:
  using Text = std::optional<std::string>;
  using TextArray = std::optional<std::vector<std::string>>;

  static constexpr const char* kResourcePath = "AdManagerSettings";
  // Placeholder of the same length as a real key; a build writes the
  // publisher's key into the asset.
  static constexpr const char* kDefaultAppsFlyerDevKey = "QuorDevKey000000000000";

  // The loaded asset; otherwise loads the built-in resource (null when
  // missing: the next read tries again).
  static std::shared_ptr<AdManagerSettings> Instance();
  // Forgets the loaded asset (tests, a new resource root).
  static void Reset();

  TextArray iOSBannerID, iOSInterstitialID, iOSVideoID, iOSOpenID, iOSRewardedInterstitialID;
  TextArray AndroidBannerID, AndroidInterstitialID, AndroidVideoID, AndroidOpenID, AndroidRewardedInterstitialID;
  int RepeatTime = 120;
  Text iOSAdmobId, AppleID, iOSUmengAppid, iOSPangleAppID, iOSFacebookID;
  Text iOSFacebookDisplayname = std::string("ios");
  Text iOSFacebookClientToken, iOSGameId, iOSGameSecret;
  Text AndroidAdmobId, AndroidUmengAppid, AndroidPangleAppID, AndroidFacebookID, AndroidFacebookClientToken;
  Text AndroidFacebookDisplayname = std::string("Android");
  Text AndroidGameId, AndroidGameSecret;
  Text GoogleGamesAppID, GoogleLoginClientId;
  Text umengChannel = std::string("GooglePlay");
  Text AppsFlyerDevKey = std::string(kDefaultAppsFlyerDevKey);

  // A member of the wrong kind throws nlohmann::json::type_error.
  void ReadJson(const nlohmann::json& doc);

 private:
  static std::shared_ptr<AdManagerSettings> instance;
};
