// The SDK bridge against the fake Java side, which checks every call
// against the Java contract: class set-up order, each operation's Java
// call with its Java types, logging, failures and retries.
#include <functional>

#include "platform/GameObject.h"
#include "platform/ui/NullReferenceError.h"
#include "sdk/DorvishMobile.h"
#include "sdk/DorvishMobileUtilsAndroid.h"
#include "SdkFixture.h"

using namespace sdktest;
using platform::JavaType;
using platform::JavaValue;
using Pos = DorvishMobileBase::AdPosition;
using Span = DorvishMobileBase::TimeSpan;

namespace {
const std::string kJson =
    R"({"bannerIds":["b1"],"interstIds":["i1"],"videoIds":["v1","v2"],)"
    R"("rewardedInterstitiaIds":["r1"],"openIds":["o1"]})";
}

class BridgeContractTest : public SdkFixture {};

TEST_F(BridgeContractTest, FirstUseMakesHandlesThenHubObjectsThenTheStartCalls) {
  bool hubAtRepeatTime = false, servicesAtRepeatTime = false;
  fake->OnStatic(DorvishJava::kAdManager, "setRepeatTime", [&](const std::vector<JavaValue>&) {
    hubAtRepeatTime = platform::GameObject::Find("DorvishMobile") != nullptr;
    servicesAtRepeatTime = platform::GameObject::Find("DorvishMobileServices") != nullptr;
    return JavaValue();
  });
  DorvishMobile::InitializeSdk();
  EXPECT_EQ(Calls(), (std::vector<std::string>{
                         "class com.kavrel.advert.KavrelAdManager",
                         "class com.kavrel.core.KavrelSdk",
                         "class com.kavrel.statistics.StatisticsManager",
                         "class com.kavrel.notification.local.NotificationUtil",
                         "class com.kavrel.advert.KavrelAdManager",
                         "class com.kavrel.googlepay.PayNew",
                         "static com.kavrel.advert.KavrelAdManager.getInstance() -> object KavrelAdManager",
                         "static com.kavrel.googlepay.PayNew.getInstance() -> object PayNew",
                         "static com.kavrel.advert.KavrelAdManager.setRepeatTime(int 90) -> void",
                         "class com.quor.player.QuorPlayerActivity",
                         "getStatic com.quor.player.QuorPlayerActivity.currentActivity -> object activity",
                         "static com.kavrel.core.KavrelSdk.initApi(String \"game-id\", String \"game-secret-0123456789\", "
                         "object activity) -> void",
                         "class com.quor.player.QuorPlayerActivity",
                         "getStatic com.quor.player.QuorPlayerActivity.currentActivity -> object activity",
                         "static com.kavrel.core.KavrelSdk.initEngineAdSdk(object activity, String \"" + kJson +
                             "\", String \"fb-id\", String \"DevKeyDevKeyDevKey1234\", String \"umeng-id\", "
                             "String \"Store\", String \"\", String \"pangle-id\") -> void",
                     }));
  EXPECT_TRUE(hubAtRepeatTime);
  EXPECT_TRUE(servicesAtRepeatTime);
  // Game id, secret and key go to Java only.
  EXPECT_FALSE(log.Contains("game-secret"));
  EXPECT_FALSE(log.Contains("DevKeyDevKey"));
}

TEST_F(BridgeContractTest, EveryOperationMakesItsJavaCallWithJavaTypes) {
  using Dict = DorvishMobileAndroid::TextDict;
  const Dict dict = {{"n", "3"}, {"z", std::nullopt}};
  const std::string dictJson = R"(String "{"n":"3","z":null}")";
  struct Row {
    const char* name;
    std::function<void()> op;
    std::vector<std::string> calls;
  };
  const std::string ad = "instance KavrelAdManager.";
  const std::string pay = "instance PayNew.";
  const std::string stats = "static com.kavrel.statistics.StatisticsManager.";
  const std::string sdk = "static com.kavrel.core.KavrelSdk.";
  const std::string notif = "static com.kavrel.notification.local.NotificationUtil.";
  std::vector<Row> rows = {
      {"withLogDebug", [] { DorvishMobile::withLogDebug(true); }, {sdk + "setDebug(boolean true) -> void"}},
      {"onPause", [] { DorvishMobile::onPause(); }, {"static com.kavrel.advert.KavrelAdManager.onMopubPause() -> void"}},
      {"onResume", [] { DorvishMobile::onResume(); },
       {"static com.kavrel.advert.KavrelAdManager.onMopubResume() -> void"}},
      {"autoLoadAd", [] { DorvishMobile::autoLoadAd(); }, {ad + "autoLoad() -> void"}},
      {"_HasRewardedVideo", [] { DorvishMobile::_HasRewardedVideo(); }, {ad + "hasRewardedVideo() -> boolean false"}},
      {"_HasRewardedVideo(id)", [] { DorvishMobile::_HasRewardedVideo(std::string("u1")); },
       {ad + "hasRewardedVideo(String \"u1\") -> boolean false"}},
      {"_LoadRewardedVideoAd", [] { DorvishMobile::_LoadRewardedVideoAd(); }, {ad + "loadRewardedVideoAd() -> void"}},
      {"_ShowRewardedVideoAd", [] { DorvishMobile::_ShowRewardedVideoAd(); }, {ad + "showRewardedVideoAd() -> void"}},
      {"_ShowRewardedVideoAd(id)", [] { DorvishMobile::_ShowRewardedVideoAd(std::string("u2")); },
       {ad + "showRewardedVideoAd(String \"u2\") -> void"}},
      {"_LoadInterstitialAd", [] { DorvishMobile::_LoadInterstitialAd(); }, {ad + "loadInterstitialAd() -> void"}},
      {"_ShowInterstitialAd", [] { DorvishMobile::_ShowInterstitialAd(); }, {ad + "showInterstitialAd() -> void"}},
      {"_LoadRewardedInterstitialAd", [] { DorvishMobile::_LoadRewardedInterstitialAd(); },
       {ad + "loadRewardedInterstitialAd() -> void"}},
      {"_ShowRewardedInterstitialAd", [] { DorvishMobile::_ShowRewardedInterstitialAd(); },
       {ad + "showRewardedInterstitialAd() -> void"}},
      {"_LoadAppOpenAd", [] { DorvishMobile::_LoadAppOpenAd(); }, {ad + "fetchAd() -> void"}},
      {"_ShowAppOpenAd", [] { DorvishMobile::_ShowAppOpenAd(); }, {ad + "showAdIfAvailable() -> void"}},
      {"_LoadAndShowBannerAd(pos)", [] { DorvishMobile::_LoadAndShowBannerAd(Pos::BottomCenter); },
       {ad + "loadAndShowBannerAd(int 5, int 50) -> void"}},
      {"_LoadAndShowBannerAd(pos, size)",
       [] { DorvishMobile::_LoadAndShowBannerAd(Pos::TopLeft, DorvishMobileBase::AdSize::H_250); },
       {ad + "loadAndShowBannerAd(int 0, int 250) -> void"}},
      {"_HideBannerAd", [] { DorvishMobile::_HideBannerAd(); }, {ad + "hideBannerAd() -> void"}},
      {"_consentInformationReset", [] { DorvishMobile::_consentInformationReset(); },
       {ad + "consentInformationReset() -> void"}},
      {"_GetADID", [] { DorvishMobile::_GetADID(); }, {ad + "getADID(object activity) -> void"}},
      {"QuerySkuDetail", [] { DorvishMobile::QuerySkuDetail({{"a", 0}, {"b", 0}}); },
       {pay + R"(querySkuDetail(object activity, String "{"a":0,"b":0}") -> void)"}},
      {"_querySkuDetail", [] { DorvishMobile::_querySkuDetail({"a", "b"}); },
       {pay + R"(querySkuDetail(object activity, String "["a","b"]") -> void)"}},
      {"InternalPay",
       [] { DorvishMobile::InternalPay(std::string("gem"), 0, std::string(), std::string("ex"), std::string("o-1")); },
       {pay + R"(InternalPay(object activity, String "gem", int 0, String "", String "ex", String "o-1") -> void)"}},
      {"InternalPay(null)", [] { DorvishMobile::InternalPay(std::string("gem"), 1, std::nullopt, std::nullopt, std::nullopt); },
       {pay + R"(InternalPay(object activity, String "gem", int 1, null, null, null) -> void)"}},
      {"QueryPurchases", [] { DorvishMobile::QueryPurchases(std::string("inapp")); },
       {pay + R"(queryPurchases(object activity, String "inapp") -> void)"}},
      {"ConfirmPurchase", [] { DorvishMobile::ConfirmPurchase(std::string("o-1")); },
       {pay + R"(confirmPurchase(object activity, String "o-1") -> void)"}},
      {"SetFastConfirmPurchase", [] { DorvishMobile::SetFastConfirmPurchase(false); },
       {pay + "setFastConfirmPurchase(boolean false) -> void"}},
      {"_StartLevel", [] { DorvishMobile::_StartLevel(std::string("L1")); }, {stats + R"(startLevel(String "L1") -> void)"}},
      {"_FinishLevel", [] { DorvishMobile::_FinishLevel(std::string("L1")); },
       {stats + R"(finishLevel(String "L1") -> void)"}},
      {"_FailLevel", [] { DorvishMobile::_FailLevel(std::string("L1")); }, {stats + R"(failLevel(String "L1") -> void)"}},
      {"_CustomEvent", [&] { DorvishMobile::_CustomEvent(std::string("k"), dict); },
       {stats + "customEvent(String \"k\", " + dictJson + ") -> void"}},
      {"_KavrelGameInfo", [&] { DorvishMobile::_KavrelGameInfo(dict); },
       {stats + "customEvent(String \"kavrelgameinfo\", " + dictJson + ") -> void"}},
      {"_CustomEventFacebook", [&] { DorvishMobile::_CustomEventFacebook(std::string("k"), dict); },
       {stats + "customEventFacebook(String \"k\", " + dictJson + ") -> void"}},
      {"_CustomEventFirebase", [&] { DorvishMobile::_CustomEventFirebase(std::string("k"), dict); },
       {stats + "customEventFirebase(String \"k\", " + dictJson + ") -> void"}},
      {"_CustomEventAppsflyer", [&] { DorvishMobile::_CustomEventAppsflyer(std::string("k"), dict); },
       {stats + "customEventAf(String \"k\", " + dictJson + ") -> void"}},
      {"_CustomLogEventFacebook", [] { DorvishMobile::_CustomLogEventFacebook(std::string("k"), 2.5, {}); },
       {stats + R"(faceBookLogEvent(String "k", double 2.5, String "{}") -> void)"}},
      {"_buyProductEvent", [] { DorvishMobile::_buyProductEvent(1.5, std::string("gem")); },
       {stats + R"(buyProduct(double 1.5, String "gem") -> void)"}},
      {"_ValidateAndTrackInAppPurchase",
       [] {
         DorvishMobile::_ValidateAndTrackInAppPurchase(std::string("sig"), std::string("data"), std::string("0.99"),
                                                       std::string("USD"));
       },
       {stats + R"(validateAndTrackInAppPurchase(object activity, String "", String "sig", String "data", )"
                R"(String "0.99", String "USD") -> void)"}},
      {"_LoginUseGoogleInClient", [] { DorvishMobile::_LoginUseGoogleInClient(std::string("cid")); },
       {"new com.kavrel.login.LoginActivity -> object LoginActivity",
        R"(static com.kavrel.login.LoginActivity.jumpGoogle(object activity, String "cid") -> void)"}},
      {"_LoginUseFacebook", [] { DorvishMobile::_LoginUseFacebook(); },
       {"new com.kavrel.login.LoginActivity -> object LoginActivity",
        "static com.kavrel.login.LoginActivity.jump(object activity, int 0) -> void"}},
      {"_LogOutGoogle", [] { DorvishMobile::_LogOutGoogle(); },
       {"new com.kavrel.login.LoginUtils -> object LoginUtils",
        "static com.kavrel.login.LoginUtils.loginOutToGoogle(object activity) -> void"}},
      {"_LogOutFacebook", [] { DorvishMobile::_LogOutFacebook(); },
       {"new com.kavrel.login.LoginUtils -> object LoginUtils",
        "static com.kavrel.login.LoginUtils.loginOutToFacebook() -> void"}},
      {"_ShareImgByFacebook", [] { DorvishMobile::_ShareImgByFacebook(std::string("/p.png")); },
       {"new com.kavrel.login.LoginActivity -> object LoginActivity",
        R"(static com.kavrel.login.LoginActivity.jumpShare(object activity, String "/p.png") -> void)"}},
      {"_openFriendFinderDeepLink", [] { DorvishMobile::_openFriendFinderDeepLink(); },
       {"new com.kavrel.login.LoginUtils -> object LoginUtils",
        "static com.kavrel.login.LoginUtils.openFriendFinderDeepLink(object activity) -> void"}},
      {"_uploadPhoto", [] { DorvishMobile::_uploadPhoto(std::string("/a")); },
       {"new com.kavrel.login.LoginUtils -> object LoginUtils",
        R"(static com.kavrel.login.LoginUtils.uploadPhoto(object activity, String "/a") -> void)"}},
      {"_uploadVideo", [] { DorvishMobile::_uploadVideo(std::string("/v")); },
       {"new com.kavrel.login.LoginUtils -> object LoginUtils",
        R"(static com.kavrel.login.LoginUtils.uploadVideo(object activity, String "/v") -> void)"}},
      {"launchReview", [] { DorvishMobile::launchReview(); },
       {"static com.kavrel.google.GoogleReviewManager.launchReview(object activity) -> void"}},
      {"_ShareText", [] { DorvishMobile::_ShareText(std::string("hi")); },
       {R"(static com.kavrel.core.utils.ShareUtil.shareText(object activity, String "hi") -> void)"}},
      {"_ShowWebView", [] { DorvishMobile::_ShowWebView(std::string("https://x")); },
       {"new com.kavrel.webview.WebViewUtil -> object WebViewUtil",
        R"(static com.kavrel.webview.WebViewUtil.openHtml(object activity, String "https://x") -> void)"}},
      {"_showFeedBackHtml", [&] { DorvishMobile::_showFeedBackHtml(dict); },
       {sdk + "showFeedBackHtml(object activity, " + dictJson + ") -> void"}},
      {"_Showbbs", [] { DorvishMobile::_Showbbs(std::string("b"), std::string("u")); },
       {sdk + R"(showbbs(object activity, String "b", String "u") -> void)"}},
      {"_ShowBBSWithEmail", [] { DorvishMobile::_ShowBBSWithEmail(std::string("b"), std::string("e")); },
       {sdk + R"(showbbsEmail(object activity, String "b", String "e") -> void)"}},
      {"_ShowGameRecommendView", [] { DorvishMobile::_ShowGameRecommendView(); },
       {sdk + "showGameRecommend(object activity) -> void"}},
      {"_FeedBackSubmit", [] { DorvishMobile::_FeedBackSubmit(std::string("m"), std::string("c"), std::string("d")); },
       {sdk + R"(feedback(String "m", String "c", String "d") -> void)"}},
      {"_hideLoading", [] { DorvishMobile::_hideLoading(); }, {"instance activity.hideLoading() -> void"}},
      {"_hiedLoading", [] { DorvishMobileUtils::_hiedLoading(); }, {"instance activity.hideLoading() -> void"}},
      {"_SetLocalNotification",
       [] { DorvishMobile::_SetLocalNotification(7, std::string("t"), std::string("c"), 60); },
       {notif + R"(SetLocalNotification(int 7, String "t", String "c", int 60) -> void)"}},
      {"_CancelLocalNotification", [] { DorvishMobile::_CancelLocalNotification(7); },
       {notif + "CancelLocalNotification(int 7) -> void"}},
      {"_CancelAllLocalNotification", [] { DorvishMobile::_CancelAllLocalNotification(); },
       {notif + "CancelAllLocalNotification() -> void"}},
      {"_Restore and friends", [] {
         DorvishMobile::_Restore();
         DorvishMobile::_InitApplePaySharedSecretKey(std::string("s"));
         DorvishMobile::_DeleteGame(std::string("g"));
         DorvishMobile::_LoadAllGame();
         DorvishMobile::_ResolveConflictGame(std::string("g"), std::string("d"));
         DorvishMobile::_LoginUseAppleSign();
       }, {}},
  };
  DorvishMobile::EnsureSetUp();
  for (const auto& row : rows) {
    fake->ClearCalls();
    ASSERT_NO_THROW(row.op()) << row.name;
    EXPECT_EQ(JavaCalls(), row.calls) << row.name;
  }
}

TEST_F(BridgeContractTest, GameServicesMakeTheirObjectOnceAndTheAvailabilityCheckItsOwnHandle) {
  DorvishMobile::EnsureSetUp();
  fake->OnStatic(DorvishJava::kGameManager, "isGooglePlayServicesAvailable",
                 [](const std::vector<JavaValue>&) { return JavaValue::Int(2); });
  fake->ClearCalls();
  DorvishMobile::_GameLogin();
  DorvishMobile::_LoadGame();
  DorvishMobile::_LoadGame(std::string("slot2"));
  DorvishMobile::_SavedGame(std::string("data"));
  DorvishMobile::_SavedGame(std::string("gamesave"), std::string("data"));
  DorvishMobile::_ShowLeaderBoard();
  DorvishMobile::_ShowLeaderBoard(std::string("lb"), Span::TIME_SPAN_WEEKLY);
  DorvishMobile::_LoadLeaderBoard(std::string("lb"), Span::TIME_SPAN_ALL_TIME);
  DorvishMobile::_SubmitLeaderBoardScore(std::string("lb"), 0);
  EXPECT_EQ(DorvishMobile::_isGooglePlayServicesAvailable(), 2);
  EXPECT_EQ(DorvishMobile::_isGooglePlayServicesAvailable(), 2);
  const std::string g = "instance GoogleGameManager.";
  EXPECT_EQ(JavaCalls(), (std::vector<std::string>{
                             "static com.kavrel.google.GoogleGameManager.getInstance() -> object GoogleGameManager",
                             g + "loginGame(object activity) -> void",
                             g + R"(loadGame(object activity, String "gamesave") -> void)",
                             g + R"(loadGame(object activity, String "slot2") -> void)",
                             g + R"(saveGame(object activity, String "gamesave", String "data") -> void)",
                             g + R"(saveGame(object activity, String "gamesave", String "data") -> void)",
                             g + "showLeaderBoard() -> void",
                             g + R"(showLeaderBoard(String "lb", int 1) -> void)",
                             g + R"(loadLeaderBoard(String "lb", int 2) -> void)",
                             g + R"(submitLeaderBoardScore(String "lb", long 0) -> void)",
                             "static com.kavrel.google.GoogleGameManager.isGooglePlayServicesAvailable() -> int 2",
                             "static com.kavrel.google.GoogleGameManager.isGooglePlayServicesAvailable() -> int 2",
                         }));
  int handles = 0;
  for (const auto& c : fake->Calls())
    if (c.kind == platform::FakeJavaSide::CallKind::Class && c.className == DorvishJava::kGameManager) ++handles;
  EXPECT_EQ(handles, 3);  // the object's, then one per availability check
}

TEST_F(BridgeContractTest, TheActivityIsReadAnewForEveryCallThatPassesIt) {
  DorvishMobile::EnsureSetUp();
  fake->ClearCalls();
  DorvishMobile::QueryPurchases(std::string("inapp"));
  auto second = platform::JavaObject::Make(platform::kJavaActivityClass, "activity2");
  fake->SetStaticField(platform::kJavaPlayerClass, "currentActivity", JavaValue::Object(second));
  DorvishMobile::QueryPurchases(std::string("inapp"));
  DorvishMobile::autoLoadAd();  // passes none
  EXPECT_EQ(fake->StaticReads(platform::kJavaPlayerClass, "currentActivity"), 2);
  auto calls = JavaCalls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_NE(calls[0].find("object activity,"), std::string::npos);
  EXPECT_NE(calls[1].find("object activity2,"), std::string::npos);
}

TEST_F(BridgeContractTest, DebugLinesCarryThePrefixOnlyWhileDebugIsOn) {
  DorvishMobile::EnsureSetUp();
  DorvishMobile::_LoadAndShowBannerAd(Pos::BottomCenter);
  DorvishMobile::_StartLevel(std::string("L"));
  EXPECT_EQ(log.Count(platform::LogType::Log), 0u);
  DorvishMobile::withLogDebug(true);
  DorvishMobile::_LoadAndShowBannerAd(Pos::BottomCenter);
  DorvishMobile::_StartLevel(std::string("L"));
  DorvishMobile::autoLoadAd();
  DorvishMobile::DorvishLog(std::nullopt);
  EXPECT_EQ(log.Texts(platform::LogType::Log),
            (std::vector<std::string>{"Dorvish->_LoadAndShowBannerAd--BottomCenter",
                                      "Dorvish->_LoadAndShowBannerAd--BottomCenter", "Dorvish->_StartLevel",
                                      "Dorvish->andorid_autoLoadAd", "Dorvish->"}));
  log.Clear();
  DorvishMobile::withLogDebug(false);
  DorvishMobile::autoLoadAd();
  EXPECT_EQ(log.Count(platform::LogType::Log), 0u);
}

TEST_F(BridgeContractTest, AJavaFailureReachesTheCallerAndWritesNoAnalyticsLine) {
  DorvishMobile::EnsureSetUp();
  DorvishMobile::withLogDebug(true);
  log.Clear();
  fake->Throw(DorvishJava::kStatistics, "customEvent", "java.lang.IllegalStateException: not ready");
  EXPECT_THROW(DorvishMobile::_CustomEvent(std::string("k"), {}), platform::JavaException);
  EXPECT_FALSE(log.Contains("_CustomEvent--key"));
  auto calls = fake->Calls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back().error, "java.lang.IllegalStateException: not ready");
  // A method outside the contract, or a wrong Java type, fails the same way.
  EXPECT_THROW(platform::JavaClass(DorvishJava::kStatistics).CallStatic("startLevel", 3), platform::JavaException);
  EXPECT_THROW(platform::JavaClass(DorvishJava::kStatistics).CallStatic("noSuchMethod"), platform::JavaException);
}

TEST_F(BridgeContractTest, AFailedSetUpIsReleasedAndRetriedFromTheFirstHandle) {
  fake->Throw(DorvishJava::kPay, "getInstance", "java.lang.RuntimeException: billing down");
  EXPECT_THROW(DorvishMobile::InitializeSdk(), platform::JavaException);
  EXPECT_FALSE(DorvishMobile::IsSetUp());
  EXPECT_EQ(platform::GameObject::Find("DorvishMobile"), nullptr);
  fake->StopThrowing(DorvishJava::kPay, "getInstance");
  fake->ClearCalls();
  DorvishMobile::autoLoadAd();
  EXPECT_TRUE(DorvishMobile::IsSetUp());
  auto calls = Calls();
  ASSERT_GE(calls.size(), 9u);
  EXPECT_EQ(calls[0], "class com.kavrel.advert.KavrelAdManager");
  EXPECT_EQ(calls[8], "instance KavrelAdManager.autoLoad() -> void");
  EXPECT_NE(platform::GameObject::Find("DorvishMobile"), nullptr);
  // A missing Java class fails the set-up cleanly too.
  ResetStatics();
  auto bare = std::make_shared<platform::FakeJavaSide>(platform::FakeJavaSide::Policy::Lenient);
  platform::JavaBridge::Install(bare);
  EXPECT_THROW(DorvishMobile::autoLoadAd(), platform::JavaException);
  EXPECT_FALSE(DorvishMobile::IsSetUp());
}

TEST_F(BridgeContractTest, WithoutTheSettingsAssetTheStartFailsBeforeAnythingReachesJava) {
  RemoveSettings();
  EXPECT_THROW(DorvishMobile::InitializeSdk(), platform::NullReferenceError);
  EXPECT_TRUE(fake->Calls().empty());
}

TEST_F(BridgeContractTest, OffTheAndroidPlayerTheStartOnlyMakesTheHubObjects) {
  platform::DeviceProfile p = platform::DeviceProfile::Current();
  p.platform = platform::RuntimePlatform::LinuxEditor;
  platform::ScopedDeviceProfile editor(p);
  RemoveSettings();
  DorvishMobile::InitializeSdk();
  EXPECT_NE(platform::GameObject::Find("DorvishMobile"), nullptr);
  for (const auto& c : JavaCalls()) EXPECT_EQ(c.find("setRepeatTime"), std::string::npos) << c;
  EXPECT_EQ(log.Count(platform::LogType::Error), 0u);
}
