#include "sdk/DorvishMobileAndroid.h"

#include <nlohmann/json.hpp>

#include "core/utils/DeviceUtils.h"
#include "platform/ui/NullReferenceError.h"
#include "sdk/AdManagerSettings.h"
#include "sdk/DorvishJavaContract.h"
#include "sdk/DorvishMobile.h"
#include "sdk/DorvishMobileContent.h"

using platform::JavaClass;
using platform::JavaObject;
using platform::JavaObjectRef;
using namespace DorvishJava;

namespace {
struct Handles {
  std::optional<JavaClass> PluginClass, KavrelClass, StatisticsClass, NotificationClass, KavrelAdManagerClass,
      KavrelPayClass;
  std::optional<JavaObjectRef> AdClass, PayUtilClass, GoogleGameManagerClass;
  bool done = false;
};
Handles& H() {
  static auto* h = new Handles;
  return *h;
}

JavaObject Activity() { return platform::CurrentActivity(); }

const JavaObjectRef& Ad() {
  DorvishMobileAndroid::EnsureSetUp();
  return *H().AdClass;
}
const JavaObjectRef& PayUtil() {
  DorvishMobileAndroid::EnsureSetUp();
  return *H().PayUtilClass;
}
const JavaClass& Kavrel() {
  DorvishMobileAndroid::EnsureSetUp();
  return *H().KavrelClass;
}
const JavaClass& Statistics() {
  DorvishMobileAndroid::EnsureSetUp();
  return *H().StatisticsClass;
}
const JavaClass& Notification() {
  DorvishMobileAndroid::EnsureSetUp();
  return *H().NotificationClass;
}
const JavaObjectRef& GameManager() {
  DorvishMobileAndroid::EnsureSetUp();
  auto& h = H();
  if (!h.GoogleGameManagerClass)
    h.GoogleGameManagerClass.emplace(JavaClass(kGameManager).CallStatic<JavaObject>("getInstance"));
  return *h.GoogleGameManagerClass;
}

std::string Json(const DorvishPayload::TextDict& d) { return DorvishPayload::WriteObject(d); }

AdManagerSettings& Settings() {
  auto s = AdManagerSettings::Instance();
  if (!s) throw platform::NullReferenceError("AdManagerSettings.Instance");
  return *s;
}

void Log(const std::string& text) { DorvishMobileBase::DorvishLog(text); }
}  // namespace

void DorvishMobileAndroid::EnsureSetUp() {
  auto& h = H();
  if (h.done) return;
  Register();
  // Made into locals first: a failure releases what was made and the next
  // operation starts again from the first handle.
  JavaClass plugin(kAdManager);
  JavaClass kavrel(kSdk);
  JavaClass statistics(kStatistics);
  JavaClass notification(kNotification);
  JavaClass adManager(kAdManager);
  JavaClass pay(kPay);
  JavaObjectRef ad(plugin.CallStatic<JavaObject>("getInstance"));
  JavaObjectRef payUtil(pay.CallStatic<JavaObject>("getInstance"));
  h.PluginClass.emplace(std::move(plugin));
  h.KavrelClass.emplace(std::move(kavrel));
  h.StatisticsClass.emplace(std::move(statistics));
  h.NotificationClass.emplace(std::move(notification));
  h.KavrelAdManagerClass.emplace(std::move(adManager));
  h.KavrelPayClass.emplace(std::move(pay));
  h.AdClass.emplace(std::move(ad));
  h.PayUtilClass.emplace(std::move(payUtil));
  h.done = true;
  InitManager();
}

bool DorvishMobileAndroid::IsSetUp() { return H().done; }

void DorvishMobileAndroid::ResetForTests() {
  auto& h = H();
  h = Handles{};
}

// ---- start-up --------------------------------------------------------------

void DorvishMobileAndroid::InitializeSdk() {
  // Every value is read before anything reaches Java.
  std::string json = DorvishMobileContent::AdJsonString();
  Text facebook = DorvishMobileContent::FacebookAppid();
  Text umeng = DorvishMobileContent::UmengAppid();
  std::string channel = DorvishMobileContent::umengChannel();
  Text pangle = DorvishMobileContent::PangleAppID();
  InitializeSdk(json, facebook, std::nullopt, umeng, channel, std::string(), pangle);
}

void DorvishMobileAndroid::InitializeSdk(const Text& jsonAds, const Text& facebookid, const Text&,
                                         const Text& umengId, const Text& umengChannel, const Text& pk,
                                         const Text& pangleAppID) {
  auto& s = Settings();
  int repeat = s.RepeatTime;
  Text gameId = s.AndroidGameId, gameSecret = s.AndroidGameSecret;
  Text devKey = DorvishMobileContent::APPSFLYER_DEV_KEY();
  EnsureSetUp();
  H().PluginClass->CallStatic("setRepeatTime", repeat);
  Kavrel().CallStatic("initApi", gameId, gameSecret, Activity());
  Kavrel().CallStatic("initEngineAdSdk", Activity(), jsonAds, facebookid, devKey, umengId, umengChannel, pk,
                      pangleAppID);
}

void DorvishMobileAndroid::withLogDebug(bool debug) {
  Kavrel().CallStatic("setDebug", debug);
  isDebug = debug;
}

void DorvishMobileAndroid::onPause() {
  EnsureSetUp();
  H().KavrelAdManagerClass->CallStatic("onMopubPause");
}

void DorvishMobileAndroid::onResume() {
  EnsureSetUp();
  H().KavrelAdManagerClass->CallStatic("onMopubResume");
}

// ---- ads: the log line first, then the call ----------------------------------

void DorvishMobileAndroid::autoLoadAd() {
  auto& ad = Ad();
  Log("andorid_autoLoadAd");
  ad.Call("autoLoad");
}
bool DorvishMobileAndroid::_HasRewardedVideo() { return Ad().Call<bool>("hasRewardedVideo"); }
bool DorvishMobileAndroid::_HasRewardedVideo(const Text& adId) { return Ad().Call<bool>("hasRewardedVideo", adId); }
void DorvishMobileAndroid::_LoadRewardedVideoAd() {
  auto& ad = Ad();
  Log("DorvishMobileAndroid:_LoadRewardedVideoAd");
  ad.Call("loadRewardedVideoAd");
}
void DorvishMobileAndroid::_ShowRewardedVideoAd() {
  auto& ad = Ad();
  Log("DorvishMobileAndroid:_ShowRewardedVideoAd");
  ad.Call("showRewardedVideoAd");
}
void DorvishMobileAndroid::_ShowRewardedVideoAd(const Text& adid) {
  auto& ad = Ad();
  Log("DorvishMobileAndroid:_ShowRewardedVideoAd");
  ad.Call("showRewardedVideoAd", adid);
}
void DorvishMobileAndroid::_LoadInterstitialAd() {
  auto& ad = Ad();
  Log("DorvishMobileAndroid:_LoadInterstitialAd");
  ad.Call("loadInterstitialAd");
}
void DorvishMobileAndroid::_ShowInterstitialAd() {
  auto& ad = Ad();
  Log("_ShowInterstitialAd");
  ad.Call("showInterstitialAd");
}
void DorvishMobileAndroid::_LoadRewardedInterstitialAd() {
  auto& ad = Ad();
  Log("andorid_LoadRewardedInterstitialAd");
  ad.Call("loadRewardedInterstitialAd");
}
void DorvishMobileAndroid::_ShowRewardedInterstitialAd() {
  auto& ad = Ad();
  Log("andorid_ShowRewardedInterstitialAd");
  ad.Call("showRewardedInterstitialAd");
}
void DorvishMobileAndroid::_LoadAppOpenAd() {
  auto& ad = Ad();
  Log("andorid_LoadAppOpenAd");
  ad.Call("fetchAd");
}
void DorvishMobileAndroid::_ShowAppOpenAd() {
  auto& ad = Ad();
  Log("andorid_ShowAppOpenAd");
  ad.Call("showAdIfAvailable");
}
void DorvishMobileAndroid::_LoadAndShowBannerAd(AdPosition adPostion, AdSize adSize) {
  auto& ad = Ad();
  Log("_LoadAndShowBannerAd--" + Name(adPostion));
  ad.Call("loadAndShowBannerAd", static_cast<int>(adPostion), static_cast<int>(adSize));
}
void DorvishMobileAndroid::_LoadAndShowBannerAd(AdPosition adPostion) {
  EnsureSetUp();
  Log("_LoadAndShowBannerAd--" + Name(adPostion));
  _LoadAndShowBannerAd(adPostion, AdSize::H_50);
}
void DorvishMobileAndroid::_HideBannerAd() { Ad().Call("hideBannerAd"); }
void DorvishMobileAndroid::_consentInformationReset() {
  auto& ad = Ad();
  Log("_consentInformationReset");
  ad.Call("consentInformationReset");
}
void DorvishMobileAndroid::_GetADID() {
  auto& ad = Ad();
  Log("andorid_GetADID");
  ad.Call("getADID", Activity());
}

// ---- billing -----------------------------------------------------------------

void DorvishMobileAndroid::QuerySkuDetail(const SkuMap& skus) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const auto& [id, v] : skus) j[id] = v;
  auto& pay = PayUtil();
  pay.Call("querySkuDetail", Activity(), j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}
void DorvishMobileAndroid::_querySkuDetail(const std::vector<std::string>& skus) {
  nlohmann::ordered_json j = skus;
  auto& pay = PayUtil();
  pay.Call("querySkuDetail", Activity(), j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}
void DorvishMobileAndroid::InternalPay(const Text& productId, int skuType, const Text& actId, const Text& accountId,
                                       const Text& profileId) {
  auto& pay = PayUtil();
  pay.Call("InternalPay", Activity(), productId, skuType, actId, accountId, profileId);
}
void DorvishMobileAndroid::QueryPurchases(const Text& skuType) {
  auto& pay = PayUtil();
  pay.Call("queryPurchases", Activity(), skuType);
}
void DorvishMobileAndroid::ConfirmPurchase(const Text& storeOrder) {
  auto& pay = PayUtil();
  pay.Call("confirmPurchase", Activity(), storeOrder);
}
void DorvishMobileAndroid::SetFastConfirmPurchase(bool b) { PayUtil().Call("setFastConfirmPurchase", b); }

// ---- analytics: the log line after the call, so a failed call writes none ----

void DorvishMobileAndroid::_StartLevel(const Text& levelName) {
  Statistics().CallStatic("startLevel", levelName);
  Log("_StartLevel");
}
void DorvishMobileAndroid::_FinishLevel(const Text& levelName) {
  Statistics().CallStatic("finishLevel", levelName);
  Log("_FinishLevel");
}
void DorvishMobileAndroid::_FailLevel(const Text& levelName) {
  Statistics().CallStatic("failLevel", levelName);
  Log("_FailLevel");
}
void DorvishMobileAndroid::_CustomEvent(const Text& key, const TextDict& lable) {
  Statistics().CallStatic("customEvent", key, Json(lable));
  Log("_CustomEvent--key");
}
void DorvishMobileAndroid::_KavrelGameInfo(const TextDict& lable) { _CustomEvent(std::string("kavrelgameinfo"), lable); }
void DorvishMobileAndroid::_CustomEventFacebook(const Text& key, const TextDict& lable) {
  Statistics().CallStatic("customEventFacebook", key, Json(lable));
  Log("_CustomEvent--key");
}
void DorvishMobileAndroid::_CustomEventFirebase(const Text& key, const TextDict& lable) {
  Statistics().CallStatic("customEventFirebase", key, Json(lable));
  Log("_CustomEvent--key");
}
void DorvishMobileAndroid::_CustomEventAppsflyer(const Text& key, const TextDict& lable) {
  Statistics().CallStatic("customEventAf", key, Json(lable));
  Log("_CustomEvent--key");
}
void DorvishMobileAndroid::_CustomLogEventFacebook(const Text& key, double valueToSum, const TextDict& lable) {
  Statistics().CallStatic("faceBookLogEvent", key, valueToSum, Json(lable));
  Log("_CustomLogEventFacebook");
}
void DorvishMobileAndroid::_buyProductEvent(double price, const Text& productId) {
  Statistics().CallStatic("buyProduct", price, productId);
  Log("_buyProductEvent");
}
void DorvishMobileAndroid::_ValidateAndTrackInAppPurchase(const Text& signature, const Text& purchaseData,
                                                          const Text& price, const Text& currency) {
  auto& stats = Statistics();
  stats.CallStatic("validateAndTrackInAppPurchase", Activity(), std::string(), signature, purchaseData, price,
                   currency);
}

// ---- account, review, sharing, feedback and web --------------------------------

void DorvishMobileAndroid::_LoginUseGoogleInClient(const Text& clientId) {
  EnsureSetUp();
  JavaObjectRef::New(kLoginActivity).CallStatic("jumpGoogle", Activity(), clientId);
}
void DorvishMobileAndroid::_LoginUseFacebook() {
  EnsureSetUp();
  JavaObjectRef::New(kLoginActivity).CallStatic("jump", Activity(), 0);
}
void DorvishMobileAndroid::_LogOutGoogle() {
  EnsureSetUp();
  JavaObjectRef::New(kLoginUtils).CallStatic("loginOutToGoogle", Activity());
}
void DorvishMobileAndroid::_LogOutFacebook() {
  EnsureSetUp();
  JavaObjectRef::New(kLoginUtils).CallStatic("loginOutToFacebook");
}
void DorvishMobileAndroid::_ShareImgByFacebook(const Text& path) {
  EnsureSetUp();
  JavaObjectRef::New(kLoginActivity).CallStatic("jumpShare", Activity(), path);
}
void DorvishMobileAndroid::_openFriendFinderDeepLink() {
  EnsureSetUp();
  JavaObjectRef::New(kLoginUtils).CallStatic("openFriendFinderDeepLink", Activity());
}
void DorvishMobileAndroid::_uploadPhoto(const Text& path) {
  EnsureSetUp();
  JavaObjectRef::New(kLoginUtils).CallStatic("uploadPhoto", Activity(), path);
}
void DorvishMobileAndroid::_uploadVideo(const Text& path) {
  EnsureSetUp();
  JavaObjectRef::New(kLoginUtils).CallStatic("uploadVideo", Activity(), path);
}
void DorvishMobileAndroid::launchReview() {
  EnsureSetUp();
  JavaClass(kReviewManager).CallStatic("launchReview", Activity());
}
void DorvishMobileAndroid::_ShareText(const Text& extraText) {
  EnsureSetUp();
  JavaClass(kShareUtil).CallStatic("shareText", Activity(), extraText);
}
void DorvishMobileAndroid::_ShowWebView(const Text& url) {
  EnsureSetUp();
  JavaObjectRef::New(kWebView).CallStatic("openHtml", Activity(), url);
}
void DorvishMobileAndroid::_showFeedBackHtml(const TextDict& lable) {
  Kavrel().CallStatic("showFeedBackHtml", Activity(), Json(lable));
}
void DorvishMobileAndroid::_showFeedBackHtml(std::nullptr_t) {
  Kavrel().CallStatic("showFeedBackHtml", Activity(), std::string("null"));
}
void DorvishMobileAndroid::_Showbbs(const Text& bbsId, const Text& userId) {
  Kavrel().CallStatic("showbbs", Activity(), bbsId, userId);
}
void DorvishMobileAndroid::_ShowBBSWithEmail(const Text& bbsId, const Text& emial) {
  Kavrel().CallStatic("showbbsEmail", Activity(), bbsId, emial);
}
void DorvishMobileAndroid::_ShowGameRecommendView() { Kavrel().CallStatic("showGameRecommend", Activity()); }
void DorvishMobileAndroid::_FeedBackSubmit(const Text& msg, const Text& connect, const Text& docInfo) {
  Kavrel().CallStatic("feedback", msg, connect, docInfo);
}
void DorvishMobileAndroid::_hideLoading() {
  EnsureSetUp();
  JavaObjectRef(Activity()).Call("hideLoading");
}

// ---- local notifications ---------------------------------------------------------

void DorvishMobileAndroid::_SetLocalNotification(int id, const Text& title, const Text& content, int delayTime) {
  Notification().CallStatic("SetLocalNotification", id, title, content, delayTime);
}
void DorvishMobileAndroid::_CancelLocalNotification(int id) { Notification().CallStatic("CancelLocalNotification", id); }
void DorvishMobileAndroid::_CancelAllLocalNotification() { Notification().CallStatic("CancelAllLocalNotification"); }

// ---- game services -------------------------------------------------------------------

void DorvishMobileAndroid::_GameLogin() {
  auto& g = GameManager();
  g.Call("loginGame", Activity());
}
void DorvishMobileAndroid::_LoadGame() { _LoadGame(std::string("gamesave")); }
void DorvishMobileAndroid::_LoadGame(const Text& name) {
  auto& g = GameManager();
  g.Call("loadGame", Activity(), name);
}
void DorvishMobileAndroid::_SavedGame(const Text& data) { _SavedGame(std::string("gamesave"), data); }
void DorvishMobileAndroid::_SavedGame(const Text& name, const Text& data) {
  auto& g = GameManager();
  g.Call("saveGame", Activity(), name, data);
}
void DorvishMobileAndroid::_ShowLeaderBoard() { GameManager().Call("showLeaderBoard"); }
void DorvishMobileAndroid::_ShowLeaderBoard(const Text& id, TimeSpan timeSpan) {
  GameManager().Call("showLeaderBoard", id, static_cast<int>(timeSpan));
}
void DorvishMobileAndroid::_LoadLeaderBoard(const Text& id, TimeSpan timeSpan) {
  GameManager().Call("loadLeaderBoard", id, static_cast<int>(timeSpan));
}
void DorvishMobileAndroid::_SubmitLeaderBoardScore(const Text& id, int64_t score) {
  GameManager().Call("submitLeaderBoardScore", id, score);
}
int DorvishMobileAndroid::_isGooglePlayServicesAvailable() {
  EnsureSetUp();
  return JavaClass(kGameManager).CallStatic<int>("isGooglePlayServicesAvailable");
}

// ---- the alias --------------------------------------------------------------------------

bool DorvishMobile::OnAndroidPlayer() {
  return Quor::Utils::DeviceUtils::IsAndroid() && !Quor::Utils::DeviceUtils::IsEditor();
}

void DorvishMobile::InitializeSdk() {
  if (OnAndroidPlayer()) DorvishMobileAndroid::InitializeSdk();
  else DorvishMobileEditor::InitializeSdk();
}
