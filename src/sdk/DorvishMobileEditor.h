#pragma once
// The SDK bridge where no Java SDK exists (the engine's editor, headless
// runs): the same operations under the same names. The operations whose
// callers wait for an answer answer at once; the ad flows fake the Java
// side's callbacks as hub events in later frames. The rest accept their
// arguments and do nothing.

#include <cstdint>
#include <functional>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sdk/DorvishMobileBase.h"
#include "sdk/PayloadJson.h"

class DorvishMobileEditor : public DorvishMobileBase {
 public:
  using Text = std::optional<std::string>;
  using TextDict = DorvishPayload::TextDict;
  using SkuMap = std::vector<std::pair<std::string, int>>;

  // Runs `action` once in the next frame's routine phase, as a routine on
  // the hub component; nothing runs when the hub is gone by then.
  static void WaitOneFrame(std::function<void()> action);

  // Start-up. The seven-value form is the Android one, accepted and ignored.
  static void InitializeSdk() { SetUp(); }
  static void InitializeSdk(const Text&, const Text&, const Text&, const Text&, const Text&, const Text&) { SetUp(); }
  static void InitializeSdk(const Text&, const Text&, const Text&, const Text&, const Text&, const Text&, const Text&) {
    SetUp();
  }
  static void withLogDebug(bool) {}
  static void onPause() {}
  static void onResume() {}

  // Ads.
  static void autoLoadAd() {}
  static bool _HasRewardedVideo() { return true; }
  static bool _HasRewardedVideo(const Text&) { return true; }
  static void _LoadRewardedVideoAd();
  static void _ShowRewardedVideoAd();
  static void _ShowRewardedVideoAd(const Text&) { _ShowRewardedVideoAd(); }
  static void _LoadInterstitialAd();
  static void _ShowInterstitialAd();
  static void _LoadRewardedInterstitialAd() { DorvishLog(std::string("_LoadRewardedInterstitialAd")); }
  static void _ShowRewardedInterstitialAd() { DorvishLog(std::string("_ShowRewardedInterstitialAd")); }
  static void _LoadAppOpenAd() { DorvishLog(std::string("_LoadAppOpenAd")); }
  static void _ShowAppOpenAd() { DorvishLog(std::string("_ShowAppOpenAd")); }
  static void _LoadAndShowBannerAd(AdPosition adPostion, AdSize) { _LoadAndShowBannerAd(adPostion); }
  static void _LoadAndShowBannerAd(AdPosition adPostion);
  static void _HideBannerAd() {}
  static void _consentInformationReset() {}
  static void _GetADID() {}

  // Billing.
  static void QuerySkuDetail(const SkuMap&) {}
  static void _querySkuDetail(const std::vector<std::string>& skus);
  static void InternalPay(const Text&, int, const Text&, const Text&, const Text&) {}
  static void QueryPurchases(const Text&) {}
  static void ConfirmPurchase(const Text&) {}
  static void SetFastConfirmPurchase(bool) {}
  static void _Restore() {}
  static void _InitApplePaySharedSecretKey(const Text&) {}
  static void _AppsflyerValidate(const Text&, const Text&) {}

  // Analytics.
  static void _StartLevel(const Text&) {}
  static void _FinishLevel(const Text&) {}
  static void _FailLevel(const Text&) {}
  static void _CustomEvent(const Text&, const TextDict&) {}
  static void _KavrelGameInfo(const TextDict&) {}
  static void _CustomEventFacebook(const Text&, const TextDict&) {}
  static void _CustomEventFirebase(const Text&, const TextDict&) {}
  static void _CustomEventAppsflyer(const Text&, const TextDict&) {}
  static void _CustomEventUmeng(const Text&, const TextDict&) {}
  static void _CustomLogEventFacebook(const Text&, double, const TextDict&) {}
  static void _buyProductEvent(double, const Text&) {}
  static void _ValidateAndTrackInAppPurchase(const Text&, const Text&, const Text&, const Text&) {}

  // Account, review, sharing, feedback and web.
  static void _LoginUseGoogleInClient(const Text&) { DorvishLog(std::string("_LoginUseGoogleInClient")); }
  static void _LoginUseFacebook() {}
  static void _LogOutGoogle() {}
  static void _LogOutFacebook() {}
  static void _ShareImgByFacebook(const Text&) {}
  static void _openFriendFinderDeepLink() {}
  static void _uploadPhoto(const Text&) {}
  static void _uploadVideo(const Text&) {}
  static void launchReview() {}
  static void _ShareText(const Text&) {}
  static void _ShowWebView(const Text&) {}
  static void _showFeedBackHtml(const TextDict& lable);
  static void _showFeedBackHtml(std::nullptr_t);
  static void _Showbbs(const Text&, const Text&) {}
  static void _ShowBBSWithEmail(const Text&, const Text&) {}
  static void _ShowGameRecommendView() {}
  static void _FeedBackSubmit(const Text&, const Text&, const Text&) {}
  static void _hideLoading() {}

  // Local notifications.
  static void _SetLocalNotification(int, const Text&, const Text&, int) {}
  static void _CancelLocalNotification(int) {}
  static void _CancelAllLocalNotification() {}

  // Game services.
  static void _GameLogin() {}
  static void _LoadGame() {}
  static void _LoadGame(const Text&) {}
  static void _SavedGame(const Text&) {}
  static void _SavedGame(const Text&, const Text&) {}
  static void _ShowLeaderBoard() {}
  static void _ShowLeaderBoard(const Text&, TimeSpan) {}
  static void _LoadLeaderBoard(const Text&, TimeSpan) {}
  static void _SubmitLeaderBoardScore(const Text&, int64_t) {}
  static void _DeleteGame(const Text&) {}
  static void _LoadAllGame() {}
  static void _ResolveConflictGame(const Text&, const Text&) {}

  // The class set-up: the hub objects (made again when they were destroyed).
  static void SetUp() { InitManager(); }
};
