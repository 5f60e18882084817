#pragma once
// The platform alias every SDK caller goes through. On the Android player
// each operation is the Android bridge's; off it (editor and headless runs)
// it is the editor substitute's, which answers without Java. Operations the
// substitute lacks stay the Android bridge's, over the platform's Java side.

#include <string>
#include <utility>
#include <vector>

#include "sdk/DorvishMobileAndroid.h"
#include "sdk/DorvishMobileEditor.h"

#define QUOR_DORVISH_ALIAS(op)                                              \
  template <class... A>                                                     \
  static decltype(auto) op(A&&... a) {                                      \
    if (OnAndroidPlayer()) return DorvishMobileAndroid::op(std::forward<A>(a)...); \
    return DorvishMobileEditor::op(std::forward<A>(a)...);                  \
  }

class DorvishMobile : public DorvishMobileAndroid {
 public:
  // True on the Android player (not in the editor).
  static bool OnAndroidPlayer();

  // The SDK start: off the player only the hub objects are made (the
  // substitute has nothing to start and reads no settings).
  static void InitializeSdk();
  QUOR_DORVISH_ALIAS(withLogDebug)
  QUOR_DORVISH_ALIAS(onPause)
  QUOR_DORVISH_ALIAS(onResume)

  QUOR_DORVISH_ALIAS(autoLoadAd)
  QUOR_DORVISH_ALIAS(_HasRewardedVideo)
  QUOR_DORVISH_ALIAS(_LoadRewardedVideoAd)
  QUOR_DORVISH_ALIAS(_ShowRewardedVideoAd)
  QUOR_DORVISH_ALIAS(_LoadInterstitialAd)
  QUOR_DORVISH_ALIAS(_ShowInterstitialAd)
  QUOR_DORVISH_ALIAS(_LoadRewardedInterstitialAd)
  QUOR_DORVISH_ALIAS(_ShowRewardedInterstitialAd)
  QUOR_DORVISH_ALIAS(_LoadAppOpenAd)
  QUOR_DORVISH_ALIAS(_ShowAppOpenAd)
  QUOR_DORVISH_ALIAS(_LoadAndShowBannerAd)
  QUOR_DORVISH_ALIAS(_HideBannerAd)
  QUOR_DORVISH_ALIAS(_consentInformationReset)
  QUOR_DORVISH_ALIAS(_GetADID)

  static void QuerySkuDetail(const SkuMap& skus) {
    if (OnAndroidPlayer()) return DorvishMobileAndroid::QuerySkuDetail(skus);
    DorvishMobileEditor::QuerySkuDetail(skus);
  }
  static void _querySkuDetail(const std::vector<std::string>& skus) {
    if (OnAndroidPlayer()) return DorvishMobileAndroid::_querySkuDetail(skus);
    DorvishMobileEditor::_querySkuDetail(skus);
  }
  QUOR_DORVISH_ALIAS(InternalPay)
  QUOR_DORVISH_ALIAS(QueryPurchases)
  QUOR_DORVISH_ALIAS(ConfirmPurchase)
  QUOR_DORVISH_ALIAS(SetFastConfirmPurchase)

  QUOR_DORVISH_ALIAS(_StartLevel)
  QUOR_DORVISH_ALIAS(_FinishLevel)
  QUOR_DORVISH_ALIAS(_FailLevel)
  static void _CustomEvent(const Text& key, const TextDict& lable) {
    if (OnAndroidPlayer()) return DorvishMobileAndroid::_CustomEvent(key, lable);
    DorvishMobileEditor::_CustomEvent(key, lable);
  }
  static void _KavrelGameInfo(const TextDict& lable) {
    if (OnAndroidPlayer()) return DorvishMobileAndroid::_KavrelGameInfo(lable);
    DorvishMobileEditor::_KavrelGameInfo(lable);
  }
  static void _CustomEventFacebook(const Text& key, const TextDict& lable) {
    if (OnAndroidPlayer()) return DorvishMobileAndroid::_CustomEventFacebook(key, lable);
    DorvishMobileEditor::_CustomEventFacebook(key, lable);
  }
  static void _CustomEventFirebase(const Text& key, const TextDict& lable) {
    if (OnAndroidPlayer()) return DorvishMobileAndroid::_CustomEventFirebase(key, lable);
    DorvishMobileEditor::_CustomEventFirebase(key, lable);
  }
  static void _CustomEventAppsflyer(const Text& key, const TextDict& lable) {
    if (OnAndroidPlayer()) return DorvishMobileAndroid::_CustomEventAppsflyer(key, lable);
    DorvishMobileEditor::_CustomEventAppsflyer(key, lable);
  }
  static void _CustomLogEventFacebook(const Text& key, double valueToSum, const TextDict& lable) {
    if (OnAndroidPlayer()) return DorvishMobileAndroid::_CustomLogEventFacebook(key, valueToSum, lable);
    DorvishMobileEditor::_CustomLogEventFacebook(key, valueToSum, lable);
  }
  QUOR_DORVISH_ALIAS(_buyProductEvent)
  QUOR_DORVISH_ALIAS(_ValidateAndTrackInAppPurchase)

  QUOR_DORVISH_ALIAS(_LoginUseGoogleInClient)
  QUOR_DORVISH_ALIAS(_LoginUseFacebook)
  QUOR_DORVISH_ALIAS(_LogOutGoogle)
  QUOR_DORVISH_ALIAS(_LogOutFacebook)
  QUOR_DORVISH_ALIAS(_ShareImgByFacebook)
  QUOR_DORVISH_ALIAS(_openFriendFinderDeepLink)
  QUOR_DORVISH_ALIAS(_uploadPhoto)
  QUOR_DORVISH_ALIAS(_uploadVideo)
  QUOR_DORVISH_ALIAS(launchReview)
  QUOR_DORVISH_ALIAS(_ShareText)
  QUOR_DORVISH_ALIAS(_ShowWebView)
  static void _showFeedBackHtml(std::nullptr_t) {
    if (OnAndroidPlayer()) return DorvishMobileAndroid::_showFeedBackHtml(nullptr);
    DorvishMobileEditor::_showFeedBackHtml(nullptr);
  }
  static void _showFeedBackHtml(const TextDict& lable) {
    if (OnAndroidPlayer()) return DorvishMobileAndroid::_showFeedBackHtml(lable);
    DorvishMobileEditor::_showFeedBackHtml(lable);
  }
  QUOR_DORVISH_ALIAS(_Showbbs)
  QUOR_DORVISH_ALIAS(_ShowBBSWithEmail)
  QUOR_DORVISH_ALIAS(_ShowGameRecommendView)
  QUOR_DORVISH_ALIAS(_FeedBackSubmit)
  QUOR_DORVISH_ALIAS(_hideLoading)

  QUOR_DORVISH_ALIAS(_SetLocalNotification)
  QUOR_DORVISH_ALIAS(_CancelLocalNotification)
  QUOR_DORVISH_ALIAS(_CancelAllLocalNotification)

  QUOR_DORVISH_ALIAS(_GameLogin)
  QUOR_DORVISH_ALIAS(_LoadGame)
  QUOR_DORVISH_ALIAS(_SavedGame)
  QUOR_DORVISH_ALIAS(_ShowLeaderBoard)
  QUOR_DORVISH_ALIAS(_LoadLeaderBoard)
  QUOR_DORVISH_ALIAS(_SubmitLeaderBoardScore)
};

#undef QUOR_DORVISH_ALIAS
