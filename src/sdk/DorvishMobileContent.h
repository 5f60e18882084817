#pragma once
// Values derived from the settings asset. Every read goes to
// AdManagerSettings::Instance() again; without the asset a read raises a
// null-reference error.

#include <optional>
#include <string>

class AdManagerSettings;

class DorvishMobileContent {
 public:
  using Text = std::optional<std::string>;

  static std::string Channel() { return "GooglePlay"; }
  static std::string AppsFlyerAppid() { return "GooglePlay"; }
  // The setting, or "GooglePlay" when it is null, empty or only white space.
  static std::string umengChannel();
  static Text Admob_appid();
  static Text UmengAppid();
  static Text PangleAppID();
  static Text FacebookAppid();
  static Text FacebookDisplayName();
  static Text GameId();
  static Text GameSecret();
  // The attribution developer key of the settings asset. Never logged.
  static Text APPSFLYER_DEV_KEY();
  static std::string FacebookClientToken() { return ""; }
  static std::string baseUrl() { return ""; }
  static int GameServiceOverTime() { return 0; }
  // {"bannerIds":[…],"interstIds":[…],"videoIds":[…],"rewardedInterstitiaIds":[…],"openIds":[…]},
  // unset arrays as null; the text is passed to DorvishLog.
  static std::string AdJsonString();

 private:
  static AdManagerSettings& Settings();
};
