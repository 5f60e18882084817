#pragma once
// The static bridge to the publisher's Android SDK: each operation is one
// or two Java calls with a fixed class, method, argument order and Java
// types. The class set-up (six class handles, the ad-manager and billing
// objects, then the hub objects) runs before the first operation completes;
// a failed set-up is released and retried by the next operation. Java
// failures reach the caller as platform::JavaException: the bridge catches
// nothing. Answers come back as messages to the hub (DorvishMobileManger).

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/JavaBridge.h"
#include "sdk/DorvishMobileBase.h"
#include "sdk/PayloadJson.h"

class DorvishMobileAndroid : public DorvishMobileBase {
 public:
  using Text = std::optional<std::string>;
  using TextDict = DorvishPayload::TextDict;
  using SkuMap = std::vector<std::pair<std::string, int>>;

  // Start-up.
  static void InitializeSdk();
  static void InitializeSdk(const Text& jsonAds, const Text& facebookid, const Text& app_flyers_id,
                            const Text& umengId, const Text& umengChannel, const Text& pk, const Text& pangleAppID);
  static void withLogDebug(bool debug);
  static void onPause();
  static void onResume();

  // Ads.
  static void autoLoadAd();
  static bool _HasRewardedVideo();
  static bool _HasRewardedVideo(const Text& adId);
  static void _LoadRewardedVideoAd();
  static void _ShowRewardedVideoAd();
  static void _ShowRewardedVideoAd(const Text& adid);
  static void _LoadInterstitialAd();
  static void _ShowInterstitialAd();
  static void _LoadRewardedInterstitialAd();
  static void _ShowRewardedInterstitialAd();
  static void _LoadAppOpenAd();
  static void _ShowAppOpenAd();
  static void _LoadAndShowBannerAd(AdPosition adPostion, AdSize adSize);
  static void _LoadAndShowBannerAd(AdPosition adPostion);
  static void _HideBannerAd();
  static void _consentInformationReset();
  static void _GetADID();

  // Billing.
  static void QuerySkuDetail(const SkuMap& skus);
  static void _querySkuDetail(const std::vector<std::string>& skus);
  static void InternalPay(const Text& productId, int skuType, const Text& actId, const Text& accountId,
                          const Text& profileId);
  static void QueryPurchases(const Text& skuType);
  static void ConfirmPurchase(const Text& storeOrder);
  static void SetFastConfirmPurchase(bool b);
  static void _Restore() {}
  static void _InitApplePaySharedSecretKey(const Text&) {}

  // Analytics.
  static void _StartLevel(const Text& levelName);
  static void _FinishLevel(const Text& levelName);
  static void _FailLevel(const Text& levelName);
  static void _CustomEvent(const Text& key, const TextDict& lable);
  static void _KavrelGameInfo(const TextDict& lable);
  static void _CustomEventFacebook(const Text& key, const TextDict& lable);
  static void _CustomEventFirebase(const Text& key, const TextDict& lable);
  static void _CustomEventAppsflyer(const Text& key, const TextDict& lable);
  static void _CustomLogEventFacebook(const Text& key, double valueToSum, const TextDict& lable);
  static void _buyProductEvent(double price, const Text& productId);
  static void _ValidateAndTrackInAppPurchase(const Text& signature, const Text& purchaseData, const Text& price,
                                             const Text& currency);

  // Account, review, sharing, feedback and web.
  static void _LoginUseGoogleInClient(const Text& clientId);
  static void _LoginUseFacebook();
  static void _LogOutGoogle();
  static void _LogOutFacebook();
  static void _ShareImgByFacebook(const Text& path);
  static void _openFriendFinderDeepLink();
  static void _uploadPhoto(const Text& path);
  static void _uploadVideo(const Text& path);
  static void launchReview();
  static void _ShareText(const Text& extraText);
  static void _ShowWebView(const Text& url);
  static void _showFeedBackHtml(const TextDict& lable);
  // No dictionary: the JSON text "null".
  static void _showFeedBackHtml(std::nullptr_t);
  static void _Showbbs(const Text& bbsId, const Text& userId);
  static void _ShowBBSWithEmail(const Text& bbsId, const Text& emial);
  static void _ShowGameRecommendView();
  static void _FeedBackSubmit(const Text& msg, const Text& connect, const Text& docInfo);
  static void _hideLoading();

  // Local notifications.
  static void _SetLocalNotification(int id, const Text& title, const Text& content, int delayTime);
  static void _CancelLocalNotification(int id);
  static void _CancelAllLocalNotification();

  // Game services.
  static void _GameLogin();
  static void _LoadGame();
  static void _LoadGame(const Text& name);
  static void _SavedGame(const Text& data);
  static void _SavedGame(const Text& name, const Text& data);
  static void _ShowLeaderBoard();
  static void _ShowLeaderBoard(const Text& id, TimeSpan timeSpan);
  static void _LoadLeaderBoard(const Text& id, TimeSpan timeSpan);
  static void _SubmitLeaderBoardScore(const Text& id, int64_t score);
  static int _isGooglePlayServicesAvailable();
  static void _DeleteGame(const Text&) {}
  static void _LoadAllGame() {}
  static void _ResolveConflictGame(const Text&, const Text&) {}

  // The class set-up, run by every operation until it succeeds once.
  static void EnsureSetUp();
  static bool IsSetUp();
  // Forgets the handles (a new Java side, tests).
  static void ResetForTests();
};
