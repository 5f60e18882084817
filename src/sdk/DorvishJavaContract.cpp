#include "sdk/DorvishJavaContract.h"

#include "platform/JavaBridge.h"

namespace DorvishJava {

namespace {
using platform::JavaType;

// Parameter codes: S String, I int, J long, D double, Z boolean, A object
// (the activity); result codes the same, V for none.
JavaType Code(char c) {
  switch (c) {
    case 'S': return JavaType::String;
    case 'I': return JavaType::Int;
    case 'J': return JavaType::Long;
    case 'D': return JavaType::Double;
    case 'Z': return JavaType::Boolean;
    case 'A': return JavaType::Object;
    case 'B': return JavaType::Bytes;
    default: return JavaType::Void;
  }
}
platform::JavaMethodSpec M(const char* cls, const char* method, bool isStatic, const char* params, char result) {
  platform::JavaMethodSpec s;
  s.className = cls;
  s.method = method;
  s.isStatic = isStatic;
  for (const char* p = params; *p; ++p) s.params.push_back(Code(*p));
  s.result = Code(result);
  return s;
}
platform::JavaMethodSpec S(const char* cls, const char* method, const char* params = "", char result = 'V') {
  return M(cls, method, true, params, result);
}
platform::JavaMethodSpec I(const char* cls, const char* method, const char* params = "", char result = 'V') {
  return M(cls, method, false, params, result);
}
}  // namespace

std::vector<platform::JavaMethodSpec> Methods() {
  std::vector<platform::JavaMethodSpec> m = {
      S(kAdManager, "getInstance", "", 'A'),
      S(kAdManager, "setRepeatTime", "I"),
      S(kAdManager, "onMopubPause"),
      S(kAdManager, "onMopubResume"),
      I(kAdManager, "autoLoad"),
      I(kAdManager, "loadRewardedVideoAd"),
      I(kAdManager, "showRewardedVideoAd"),
      I(kAdManager, "showRewardedVideoAd", "S"),
      I(kAdManager, "loadInterstitialAd"),
      I(kAdManager, "showInterstitialAd"),
      I(kAdManager, "loadRewardedInterstitialAd"),
      I(kAdManager, "showRewardedInterstitialAd"),
      I(kAdManager, "fetchAd"),
      I(kAdManager, "showAdIfAvailable"),
      I(kAdManager, "hideBannerAd"),
      I(kAdManager, "consentInformationReset"),
      I(kAdManager, "hasRewardedVideo", "", 'Z'),
      I(kAdManager, "hasRewardedVideo", "S", 'Z'),
      I(kAdManager, "loadAndShowBannerAd", "II"),
      I(kAdManager, "getADID", "A"),
      S(kSdk, "initApi", "SSA"),
      S(kSdk, "initEngineAdSdk", "ASSSSSSS"),
      S(kSdk, "setDebug", "Z"),
      S(kSdk, "showFeedBackHtml", "AS"),
      S(kSdk, "showbbs", "ASS"),
      S(kSdk, "showbbsEmail", "ASS"),
      S(kSdk, "showGameRecommend", "A"),
      S(kSdk, "feedback", "SSS"),
      S(kStatistics, "startLevel", "S"),
      S(kStatistics, "finishLevel", "S"),
      S(kStatistics, "failLevel", "S"),
      S(kStatistics, "customEvent", "SS"),
      S(kStatistics, "customEventFacebook", "SS"),
      S(kStatistics, "customEventFirebase", "SS"),
      S(kStatistics, "customEventAf", "SS"),
      S(kStatistics, "faceBookLogEvent", "SDS"),
      S(kStatistics, "buyProduct", "DS"),
      S(kStatistics, "validateAndTrackInAppPurchase", "ASSSSS"),
      S(kNotification, "SetLocalNotification", "ISSI"),
      S(kNotification, "CancelLocalNotification", "I"),
      S(kNotification, "CancelAllLocalNotification"),
      S(kPay, "getInstance", "", 'A'),
      I(kPay, "querySkuDetail", "AS"),
      I(kPay, "InternalPay", "ASISSS"),
      I(kPay, "queryPurchases", "AS"),
      I(kPay, "confirmPurchase", "AS"),
      I(kPay, "setFastConfirmPurchase", "Z"),
      S(kGameManager, "getInstance", "", 'A'),
      S(kGameManager, "isGooglePlayServicesAvailable", "", 'I'),
      I(kGameManager, "loginGame", "A"),
      I(kGameManager, "loadGame", "AS"),
      I(kGameManager, "saveGame", "ASS"),
      I(kGameManager, "showLeaderBoard"),
      I(kGameManager, "showLeaderBoard", "SI"),
      I(kGameManager, "loadLeaderBoard", "SI"),
      I(kGameManager, "submitLeaderBoardScore", "SJ"),
      S(kLoginActivity, "jumpGoogle", "AS"),
      S(kLoginActivity, "jump", "AI"),
      S(kLoginActivity, "jumpShare", "AS"),
      S(kLoginUtils, "loginOutToGoogle", "A"),
      S(kLoginUtils, "openFriendFinderDeepLink", "A"),
      S(kLoginUtils, "loginOutToFacebook"),
      S(kLoginUtils, "uploadPhoto", "AS"),
      S(kLoginUtils, "uploadVideo", "AS"),
      S(kReviewManager, "launchReview", "A"),
      S(kShareUtil, "shareText", "AS"),
      S(kWebView, "openHtml", "AS"),
      I(platform::kJavaActivityClass, "hideLoading"),
      S(kPhoneUtils, "getNetworkType", "", 'S'),
      S(kPhoneUtils, "getSDKVersionName", "", 'S'),
      S(kPhoneUtils, "getSimOperatorByMnc", "", 'S'),
      S(kPhoneUtils, "getModel", "", 'S'),
      S(kPhoneUtils, "getMd5Id", "A", 'S'),
      S(kPhoneUtils, "getLanguage", "A", 'S'),
      S(kPhoneUtils, "hasNotchScreen", "", 'Z'),
      S(kPhoneUtils, "restartApplication", "A"),
      S(kApiManager, "Serverinfo"),
      S(kApiManager, "userHeartbeat"),
      S(kApiManager, "userResumepurchase"),
      S(kApiManager, "userLogin", "SISS"),
      S(kApiManager, "userSync", "SI"),
      S(kApiManager, "userConsume", "SS"),
      S(kApiManager, "userQueryOrder", "SS"),
      S(kApiManager, "userUploadScore", "ISS"),
      S(kApiManager, "userGetUserRank", "S"),
      S(kApiManager, "dedeemConsume", "SS"),
      S(kApiManager, "redeemConsume", "SS"),
      S(kApiManager, "redeemUserConsume", "SSS"),
      S(kApiManager, "channelPayGetAppVersion", "S"),
      S(kApiManager, "channelPayOrder", "IS"),
      S(kApiManager, "getActivitiesWithChannel", "SS"),
      S(kApiManager, "gameAnoncementsWithChannel", "SSS"),
      S(kApiManager, "configSync", "SI"),
      S(kApiManager, "feedbackSubmit", "SSS"),
      S(kApiManager, "googleValidate", "SSSSIS"),
      S(kApiManager, "gameInfoUpload", "S"),
  };
  return m;
}

void Register() {
  static const bool once = [] {
    platform::JavaContract::Register("publisher-sdk", Methods(), true);
    return true;
  }();
  (void)once;
}

const std::vector<std::string>& HubMessages() {
  static const std::vector<std::string> names = {
      // ad lifecycle
      "bannerDidLoadAd", "bannerDidFailToLoadWithMsg", "bannerDidReceiveTapEvent", "interstitialDidLoadAd",
      "interstitialDidFailToLoadWithMsg", "interstitialDidReceiveTapEvent", "interstitialDidAppear",
      "interstitialDidDisappear", "rewardedVideoDidLoadAd", "rewardedVideoDidFailToLoadWithMsg",
      "rewardedVideoDidReceiveTapEvent", "rewardedVideoDidAppear", "rewardedVideoDidDisappear",
      "rewardedVideoAdShouldReward", "rewardedInterstitialDidLoadAd", "rewardedInterstitialDidFailToLoadWithMsg",
      "rewardedInterstitialDidAppear", "rewardedInterstitialDidDisappear",
      "rewardedInterstitialAdDidFailToPlayWithMsg", "rewardedInterstitialAdShouldReward",
      // app-open
      "appOpenAdDidLoad", "appOpenAdDidFailToLoad", "appOpenAdDidAppear", "appOpenAdDidDisappear",
      // older ad messages
      "onBannerLoaded", "onBannerFailed", "onBannerClicked", "onInterstitialLoaded", "onInterstitialFailed",
      "onInterstitialShown", "onInterstitialClicked", "onInterstitialDismissed", "onRewardedVideoLoadSuccess",
      "onRewardedVideoLoadFailure", "onRewardedVideoClicked", "onRewardedVideoClosed", "onRewardedVideoCompleted",
      "onRewardedVideoStarted",
      // purchases
      "internalPayResult", "Purchase", "SkuDetail", "HistoryPurchase", "restoreResult", "hasRewardedVideo",
      // pass-through
      "loginDidComplete", "loginUseGoogleDidComplete", "loginUseFacebookDidComplete", "onSignOutCallback", "signOut",
      "onGetADID", "ConversionData", "ImpressionData", "onConsumeResponse", "InternalPayComplete",
      "acknowledgePurchase", "Validate", "feedBackSubmitComplected", "webviewDidOpen", "webviewDidClose",
      "loginGame", "loadGame", "saveGame", "deleteGame", "loadAllGame", "resolveConflictGame",
      "PlayerLeaderboardScore", "downLoadHighScore", "facebookShareComplete", "facebookUploadComplete",
      "facebookFriendFinderResult", "facebookLoginDeleteResult",
      // raise operations
      "EmitAdLoadedEvent", "EmitAdFailedEvent", "EmitAdClickedEvent", "EmitInterstitialLoadedEvent",
      "EmitInterstitialFailedEvent", "EmitInterstitialDismissedEvent", "EmitInterstitialShownEvent",
      "EmitInterstitialClickedEvent", "EmitRewardedVideoLoadedEvent", "EmitRewardedVideoLoadedCacheEvent",
      "EmitRewardedVideoShownEvent", "EmitRewardedVideoFailedEvent", "EmitRewardedVideoClickedEvent",
      "EmitRewardedVideoExpiredEvent", "EmitRewardedVideoFailedToPlayEvent", "EmitRewardedVideoReceivedRewardEvent",
      "EmitRewardedVideoClosedEvent", "EmitRewardedInterstitialDidLoadAd",
      "EmitRewardedInterstitialDidFailToLoadWithMsg", "EmitRewardedInterstitialDidAppear",
      "EmitRewardedInterstitialDidDisappear", "EmitRewardedInterstitialAdShouldReward",
      "EmitRewardedInterstitialAdDidFailToPlayWithMsg", "EmitPayResultEvent", "EmitPurchaseEvent",
      "EmitSkuDetailEvent", "EmitHistoryPurchaseEvent", "EmitRestoreResultEvent", "EmithasRewardedVideoEvent",
  };
  return names;
}

}  // namespace DorvishJava
