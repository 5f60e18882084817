// The callback hub: every message the Java side sends to "DorvishMobile",
// delivered through the engine's message path, with the event it raises
// and the lines it logs; restore and rewarded-video payload parsing; hub
// identity, pause and resume; subscription from other threads.
#include <atomic>
#include <set>
#include <thread>

#include "platform/GameObject.h"
#include "platform/Redact.h"
#include "sdk/DorvishMobile.h"
#include "sdk/DorvishMobileManger.h"
#include "SdkFixture.h"

using namespace sdktest;
using Text = DorvishMobileManger::Text;

namespace {
std::string Q(const Text& t) { return t ? "\"" + *t + "\"" : "null"; }
std::string F(float f) { return f == 0 ? "0" : f == 1 ? "1" : std::to_string(f); }
std::string Orders(const std::vector<OrderiOS>& v) {
  std::string s = "[";
  for (size_t i = 0; i < v.size(); ++i)
    s += (i ? "," : "") + Q(v[i].orderId) + "/" + Q(v[i].purchaseTime) + "/" + Q(v[i].productId);
  return s + "]";
}

// Subscribes a recorder to every event of the hub.
void RecordAll(DorvishMobileManger& h, std::vector<std::string>& got) {
#define QUOR_TEXT(E) h.E.Add([&got](const Text& t) { got.push_back(std::string(#E) + "(" + Q(t) + ")"); });
#define QUOR_TWO(E) \
  h.E.Add([&got](const Text& t, const std::string& s) { got.push_back(std::string(#E) + "(" + Q(t) + ", " + Q(s) + ")"); });
#define QUOR_FLOAT(E) \
  h.E.Add([&got](const Text& t, float f) { got.push_back(std::string(#E) + "(" + Q(t) + ", " + F(f) + ")"); });
#define QUOR_REWARD(E)                                                                              \
  h.E.Add([&got](const Text& t, const std::string& s, float f) {                                   \
    got.push_back(std::string(#E) + "(" + Q(t) + ", " + Q(s) + ", " + F(f) + ")");                 \
  });
  QUOR_TEXT(MFacebookLoginDeleteResultEvent) QUOR_TEXT(MGetADIDEvent) QUOR_TEXT(MFacebookFriendFinderResultEvent)
  QUOR_TEXT(MFacebookUploadCompleteEvent) QUOR_TEXT(MShareCompleteEvent) QUOR_TEXT(MValidateEvent)
  QUOR_TEXT(MacknowledgePurchaseEvent) QUOR_TEXT(MonConsumeResponseEvent) QUOR_TEXT(MInternalPayComplete)
  QUOR_TEXT(MPlayerLeaderboardScoreEvent) QUOR_TEXT(MsaveGameEvent) QUOR_TEXT(MloadGameEvent)
  QUOR_TEXT(MdeleteGameEvent) QUOR_TEXT(MloadAllGameEvent) QUOR_TEXT(MresolveConflictGameEvent)
  QUOR_TEXT(MloginGameEvent) QUOR_TEXT(MWebviewOpenEvent) QUOR_TEXT(MWebviewCloseEvent) QUOR_TEXT(MfeedBackSubmitEvent)
  QUOR_TEXT(MloginUseFacebookEvent) QUOR_TEXT(MloginUseGoogleEvent) QUOR_TEXT(signOutEvent)
  QUOR_TEXT(MOnConversionDataEvent) QUOR_TEXT(MOnImpressionDataEvent) QUOR_TEXT(MOnSkuDetailEvent)
  QUOR_TEXT(MloginDidCompleteEvent)
  h.MhasRewardedVideoEvent.Add(
      [&got](const nlohmann::ordered_json& d) { got.push_back("MhasRewardedVideoEvent(" + d.dump() + ")"); });
  h.RestoreResultEvent.Add(
      [&got](const std::vector<OrderiOS>& v) { got.push_back("RestoreResultEvent(" + Orders(v) + ")"); });
  QUOR_TEXT(MOnPurchaseEvent) QUOR_TEXT(MOnPHistoryPurchaseEvent) QUOR_TEXT(MOnPayResultEvent)
  QUOR_FLOAT(MOnAdLoadedEvent) QUOR_TWO(MOnAdFailedEvent) QUOR_TEXT(MOnAdClickedEvent)
  QUOR_TEXT(MOnInterstitialLoadedEvent) QUOR_TWO(MOnInterstitialFailedEvent) QUOR_TEXT(MOnInterstitialDismissedEvent)
  QUOR_TEXT(MOnInterstitialShownEvent) QUOR_TEXT(MOnInterstitialClickedEvent) QUOR_TEXT(MOnRewardedVideoLoadedEvent)
  QUOR_TEXT(MOnRewardedVideoLoadedCacheEvent) QUOR_TWO(MOnRewardedVideoFailedEvent)
  QUOR_TEXT(MOnRewardedVideoShownEvent) QUOR_TEXT(MOnRewardedVideoClickedEvent)
  QUOR_TEXT(MOnRewardedVideoExpiredEvent) QUOR_TWO(MOnRewardedVideoFailedToPlayEvent)
  QUOR_REWARD(MOnRewardedVideoReceivedRewardEvent) QUOR_TEXT(MOnRewardedVideoClosedEvent)
  QUOR_TEXT(MOnRewardedInterstitialLoadedEvent) QUOR_TEXT(MOnRewardedInterstitialLoadedCacheEvent)
  QUOR_TWO(MOnRewardedInterstitialFailedEvent) QUOR_TEXT(MOnRewardedInterstitialShownEvent)
  QUOR_TWO(MOnRewardedInterstitialFailedToPlayEvent) QUOR_REWARD(MOnRewardedInterstitialReceivedRewardEvent)
  QUOR_TEXT(MOnRewardedInterstitialClosedEvent) QUOR_TEXT(MOnAppOpenAdLoadedEvent) QUOR_TWO(MOnAppOpenAdFailedEvent)
  QUOR_TEXT(MOnAppOpenAdShownEvent) QUOR_TEXT(MOnAppOpenAdClosedEvent) QUOR_TEXT(MOnGoogleSignOutEvent)
#undef QUOR_TEXT
#undef QUOR_TWO
#undef QUOR_FLOAT
#undef QUOR_REWARD
}

struct Row {
  std::string message;
  Text payload;
  std::string event;  // empty: none
  std::vector<std::string> logs;
};

std::vector<Row> MessageTable() {
  const std::string secret = "purchase-token-0123456789";
  std::vector<Row> rows = {
      {"bannerDidLoadAd", "p", R"(MOnAdLoadedEvent("p", 0))", {"_bannerDidLoadAd"}},
      {"bannerDidFailToLoadWithMsg", "p", R"(MOnAdFailedEvent("p", ""))", {"_bannerDidFailToLoadWithMsg"}},
      {"bannerDidReceiveTapEvent", "p", R"(MOnAdClickedEvent("p"))", {"_bannerDidReceiveTapEvent"}},
      {"interstitialDidLoadAd", "p", R"(MOnInterstitialLoadedEvent("p"))", {"_interstitialDidLoadAd"}},
      {"interstitialDidFailToLoadWithMsg", "p", R"(MOnInterstitialFailedEvent("p", ""))",
       {"_interstitialDidFailToLoadWithMsg"}},
      {"interstitialDidReceiveTapEvent", "p", R"(MOnInterstitialClickedEvent("p"))", {"_interstitialDidReceiveTapEvent"}},
      {"interstitialDidAppear", "p", R"(MOnInterstitialShownEvent("p"))", {"_interstitialDidAppear"}},
      {"interstitialDidDisappear", "p", R"(MOnInterstitialDismissedEvent("p"))", {"_interstitialDidDisappear"}},
      {"rewardedVideoDidLoadAd", "p", R"(MOnRewardedVideoLoadedEvent("p"))", {"_rewardedVideoDidLoadAd"}},
      {"rewardedVideoDidFailToLoadWithMsg", "p", R"(MOnRewardedVideoFailedEvent("p", ""))",
       {"_rewardedVideoDidFailToLoadWithMsg"}},
      {"rewardedVideoDidReceiveTapEvent", "p", R"(MOnRewardedVideoClickedEvent("p"))",
       {"_rewardedVideoDidReceiveTapEvent"}},
      {"rewardedVideoDidAppear", "p", R"(MOnRewardedVideoShownEvent("p"))", {"_rewardedVideoDidAppear"}},
      {"rewardedVideoDidDisappear", "p", R"(MOnRewardedVideoClosedEvent("p"))", {"_rewardedVideoDidDisappear"}},
      {"rewardedVideoAdShouldReward", "x", R"(MOnRewardedVideoReceivedRewardEvent("x", "", 1))",
       {"_rewardedVideoAdShouldReward"}},
      {"rewardedInterstitialDidLoadAd", "p", R"(MOnRewardedInterstitialLoadedEvent("p"))",
       {"_rewardedInterstitialDidLoadAd"}},
      {"rewardedInterstitialDidFailToLoadWithMsg", "p", R"(MOnRewardedInterstitialFailedEvent("p", ""))",
       {"_rewardedInterstitialDidFailToLoadWithMsg"}},
      {"rewardedInterstitialDidAppear", "p", R"(MOnRewardedInterstitialShownEvent("p"))",
       {"_rewardedInterstitialDidAppear"}},
      {"rewardedInterstitialDidDisappear", "p", R"(MOnRewardedInterstitialClosedEvent("p"))",
       {"_rewardedInterstitialDidDisappear"}},
      {"rewardedInterstitialAdDidFailToPlayWithMsg", "p", R"(MOnRewardedInterstitialFailedToPlayEvent("p", ""))",
       {"_rewardedInterstitialAdDidFailToPlayWithMsg"}},
      {"rewardedInterstitialAdShouldReward", "p", R"(MOnRewardedInterstitialReceivedRewardEvent("p", "", 1))",
       {"_rewardedInterstitialAdShouldReward--p", "EmitRewardedInterstitialAdShouldReward"}},
      {"appOpenAdDidLoad", "p", R"(MOnAppOpenAdLoadedEvent("p"))", {"_appOpenAdDidLoad--p", "MOnAppOpenAdLoadedEvent"}},
      {"appOpenAdDidFailToLoad", "p", R"(MOnAppOpenAdFailedEvent("p", ""))",
       {"_appOpenAdDidFailToLoad--p", "MOnAppOpenAdFailedEvent"}},
      {"appOpenAdDidAppear", "p", R"(MOnAppOpenAdShownEvent("p"))", {"_appOpenAdDidAppear--p", "MOnAppOpenAdShownEvent"}},
      {"appOpenAdDidDisappear", "p", R"(MOnAppOpenAdClosedEvent("p"))",
       {"_appOpenAdDidDisappear--p", "MOnAppOpenAdClosedEvent"}},
      {"onBannerLoaded", std::nullopt, R"(MOnAdLoadedEvent("Android_onBannerLoaded", 0))", {"Android_onBannerLoaded"}},
      {"onBannerFailed", "err", R"(MOnAdFailedEvent("err", ""))", {"Android_onBannerFailed"}},
      {"onBannerClicked", std::nullopt, R"(MOnAdClickedEvent("Android_onBannerClicked"))", {"Android_onBannerClicked"}},
      {"onInterstitialLoaded", std::nullopt, R"(MOnInterstitialLoadedEvent("Android_onInterstitialLoaded"))",
       {"Android_onInterstitialLoaded"}},
      {"onInterstitialFailed", "err", R"(MOnInterstitialFailedEvent("err", ""))", {"Android_onInterstitialFailed"}},
      {"onInterstitialShown", std::nullopt, R"(MOnInterstitialShownEvent("Android_onInterstitialShown"))",
       {"Android_onInterstitialShown"}},
      {"onInterstitialClicked", std::nullopt, R"(MOnInterstitialClickedEvent("Android_onInterstitialClicked"))",
       {"Android_onInterstitialClicked"}},
      {"onInterstitialDismissed", std::nullopt, R"(MOnInterstitialDismissedEvent("Android_onInterstitialDismissed"))",
       {"Android_onInterstitialDismissed"}},
      {"onRewardedVideoLoadSuccess", std::nullopt, R"(MOnRewardedVideoLoadedEvent("onRewardedVideoLoadSuccess"))",
       {"Android_onRewardedVideoLoadSuccess"}},
      {"onRewardedVideoLoadFailure", "err", R"(MOnRewardedVideoFailedEvent("err", ""))",
       {"Android_onRewardedVideoLoadFailure"}},
      {"onRewardedVideoClicked", std::nullopt, R"(MOnRewardedVideoClickedEvent("Android_onRewardedVideoClicked"))",
       {"Android_onRewardedVideoClicked"}},
      {"onRewardedVideoClosed", std::nullopt, R"(MOnRewardedVideoClosedEvent("Android_onRewardedVideoClosed"))",
       {"Android_onRewardedVideoClosed"}},
      {"onRewardedVideoCompleted", std::nullopt,
       R"(MOnRewardedVideoReceivedRewardEvent("Android_onRewardedVideoCompleted", "", 1))",
       {"Android_onRewardedVideoCompleted"}},
      {"onRewardedVideoStarted", std::nullopt, R"(MOnRewardedVideoShownEvent("Android_onRewardedVideoStarted"))",
       {"Android_onRewardedVideoStarted"}},
      {"internalPayResult", "1", R"(MOnPayResultEvent("1"))", {"internalPayResult"}},
      {"Purchase", secret, "MOnPurchaseEvent(\"" + secret + "\")",
       {"android_Purchase", "json--" + platform::Redact(secret)}},
      {"Purchase", std::nullopt, "MOnPurchaseEvent(null)", {"android_Purchase", "json--null"}},
      {"SkuDetail", "[sku]", R"(MOnSkuDetailEvent("[sku]"))", {"SkuDetail", "json--[sku]"}},
      {"HistoryPurchase", secret, "MOnPHistoryPurchaseEvent(\"" + secret + "\")",
       {"android_HistoryPurchase", "json--" + platform::Redact(secret)}},
      {"restoreResult", R"([{"orderId":"o1","purchaseTime":"t1","productId":"p1"},{"orderId":null,"purchaseTime":"t2","productId":"p2"}])",
       R"(RestoreResultEvent(["o1"/"t1"/"p1",null/"t2"/"p2"]))", {"_restoreResult"}},
      {"hasRewardedVideo", R"({"ready":true,"id":"v1"})", R"(MhasRewardedVideoEvent({"ready":true,"id":"v1"}))", {}},
      {"EmitAdLoadedEvent", "p", R"(MOnAdLoadedEvent("p", 0))", {}},
      {"EmitAdFailedEvent", "p", R"(MOnAdFailedEvent("p", ""))", {}},
      {"EmitInterstitialFailedEvent", "p", R"(MOnInterstitialFailedEvent("p", ""))", {}},
      {"EmitRewardedVideoFailedEvent", "p", R"(MOnRewardedVideoFailedEvent("p", ""))", {}},
      {"EmitRewardedVideoFailedToPlayEvent", "p", R"(MOnRewardedVideoFailedToPlayEvent("p", ""))", {}},
      {"EmitRewardedVideoReceivedRewardEvent", "p", R"(MOnRewardedVideoReceivedRewardEvent("p", "", 1))", {}},
      {"EmitRewardedInterstitialDidFailToLoadWithMsg", "p", R"(MOnRewardedInterstitialFailedEvent("p", ""))", {}},
      {"EmitRewardedInterstitialAdShouldReward", "p", R"(MOnRewardedInterstitialReceivedRewardEvent("p", "", 1))",
       {"EmitRewardedInterstitialAdShouldReward"}},
      {"EmitRewardedInterstitialAdDidFailToPlayWithMsg", "p", R"(MOnRewardedInterstitialFailedToPlayEvent("p", ""))", {}},
      {"EmitRestoreResultEvent", "[]", "RestoreResultEvent([])", {}},
      {"EmithasRewardedVideoEvent", R"({"a":1})", R"(MhasRewardedVideoEvent({"a":1}))", {}},
  };
  // Messages that hand the payload to one text event unchanged, without a log line.
  const std::vector<std::pair<const char*, const char*>> plain = {
      {"loginDidComplete", "MloginDidCompleteEvent"}, {"loginUseGoogleDidComplete", "MloginUseGoogleEvent"},
      {"loginUseFacebookDidComplete", "MloginUseFacebookEvent"}, {"onSignOutCallback", "signOutEvent"},
      {"signOut", "MOnGoogleSignOutEvent"}, {"onGetADID", "MGetADIDEvent"},
      {"ConversionData", "MOnConversionDataEvent"}, {"ImpressionData", "MOnImpressionDataEvent"},
      {"onConsumeResponse", "MonConsumeResponseEvent"}, {"InternalPayComplete", "MInternalPayComplete"},
      {"acknowledgePurchase", "MacknowledgePurchaseEvent"}, {"Validate", "MValidateEvent"},
      {"feedBackSubmitComplected", "MfeedBackSubmitEvent"}, {"webviewDidOpen", "MWebviewOpenEvent"},
      {"webviewDidClose", "MWebviewCloseEvent"}, {"loginGame", "MloginGameEvent"}, {"loadGame", "MloadGameEvent"},
      {"saveGame", "MsaveGameEvent"}, {"deleteGame", "MdeleteGameEvent"}, {"loadAllGame", "MloadAllGameEvent"},
      {"resolveConflictGame", "MresolveConflictGameEvent"}, {"PlayerLeaderboardScore", "MPlayerLeaderboardScoreEvent"},
      {"downLoadHighScore", "MPlayerLeaderboardScoreEvent"}, {"facebookShareComplete", "MShareCompleteEvent"},
      {"facebookUploadComplete", "MFacebookUploadCompleteEvent"},
      {"facebookFriendFinderResult", "MFacebookFriendFinderResultEvent"},
      {"facebookLoginDeleteResult", "MFacebookLoginDeleteResultEvent"},
      {"EmitAdClickedEvent", "MOnAdClickedEvent"}, {"EmitInterstitialLoadedEvent", "MOnInterstitialLoadedEvent"},
      {"EmitInterstitialDismissedEvent", "MOnInterstitialDismissedEvent"},
      {"EmitInterstitialShownEvent", "MOnInterstitialShownEvent"},
      {"EmitInterstitialClickedEvent", "MOnInterstitialClickedEvent"},
      {"EmitRewardedVideoLoadedEvent", "MOnRewardedVideoLoadedEvent"},
      {"EmitRewardedVideoLoadedCacheEvent", "MOnRewardedVideoLoadedCacheEvent"},
      {"EmitRewardedVideoShownEvent", "MOnRewardedVideoShownEvent"},
      {"EmitRewardedVideoClickedEvent", "MOnRewardedVideoClickedEvent"},
      {"EmitRewardedVideoExpiredEvent", "MOnRewardedVideoExpiredEvent"},
      {"EmitRewardedVideoClosedEvent", "MOnRewardedVideoClosedEvent"},
      {"EmitRewardedInterstitialDidLoadAd", "MOnRewardedInterstitialLoadedEvent"},
      {"EmitRewardedInterstitialDidAppear", "MOnRewardedInterstitialShownEvent"},
      {"EmitRewardedInterstitialDidDisappear", "MOnRewardedInterstitialClosedEvent"},
      {"EmitPayResultEvent", "MOnPayResultEvent"}, {"EmitPurchaseEvent", "MOnPurchaseEvent"},
      {"EmitSkuDetailEvent", "MOnSkuDetailEvent"}, {"EmitHistoryPurchaseEvent", "MOnPHistoryPurchaseEvent"},
  };
  for (const auto& [m, e] : plain) rows.push_back({m, "p", std::string(e) + "(\"p\")", {}});
  rows.push_back({"loginDidComplete", std::nullopt, "MloginDidCompleteEvent(null)", {}});
  return rows;
}
}  // namespace

class HubTest : public SdkFixture {
 protected:
  HubTest() {
    DorvishMobile::EnsureSetUp();
    hub = DorvishMobileManger::Instance();
  }
  std::shared_ptr<DorvishMobileManger> hub;
};

TEST_F(HubTest, EveryMessageRaisesItsEventAndWritesItsLines) {
  ASSERT_TRUE(hub);
  std::vector<std::string> got;
  RecordAll(*hub, got);
  std::set<std::string> covered;
  for (const auto& row : MessageTable()) {
    got.clear();
    log.Clear();
    fake->Post("DorvishMobile", row.message, row.payload);
    EXPECT_TRUE(got.empty()) << "delivered before the frame: " << row.message;
    Frames(1);
    std::vector<std::string> want;
    if (!row.event.empty()) want.push_back(row.event);
    EXPECT_EQ(got, want) << row.message;
    EXPECT_EQ(log.Texts(platform::LogType::Log), row.logs) << row.message;
    EXPECT_EQ(log.Count(platform::LogType::Warning) + log.Count(platform::LogType::Error), 0u) << row.message;
    covered.insert(row.message);
  }
  // The table covers every message name of the Java contract.
  for (const auto& name : DorvishJava::HubMessages()) EXPECT_TRUE(covered.count(name)) << name;
  EXPECT_EQ(DorvishJava::HubMessages().size(), 100u);
}

TEST_F(HubTest, UnsubscribedOpenAndRewardMessagesLogOnlyTheirFirstLine) {
  for (const char* m : {"appOpenAdDidLoad", "rewardedInterstitialAdShouldReward", "restoreResult"}) {
    log.Clear();
    hub->Receive(m, std::string(std::string(m) == "restoreResult" ? "[]" : "x"));
    EXPECT_EQ(log.Texts(platform::LogType::Log).size(), 1u) << m;
  }
}

TEST_F(HubTest, RestorePayloadsOfTheWrongShapeRaiseNothingAndLogAnError) {
  std::vector<std::string> got;
  RecordAll(*hub, got);
  const std::vector<Text> bad = {
      std::nullopt, std::string(""), std::string("   "), std::string("not json"), std::string("{}"),
      std::string("5"), std::string("[1]"), std::string(R"([{"orderId":"o","purchaseTime":"t"}])"),
      std::string(R"([{"orderId":1,"purchaseTime":"t","productId":"p"}])"),
      std::string(R"([{"orderId":"o","purchaseTime":"t","productId":"p"},"x"])"),
  };
  for (const auto& payload : bad) {
    got.clear();
    log.Clear();
    hub->restoreResult(payload);
    EXPECT_TRUE(got.empty()) << Q(payload);
    EXPECT_EQ(log.Count(platform::LogType::Error), 1u) << Q(payload);
  }
}

TEST_F(HubTest, ARewardedVideoPayloadThatIsNoObjectRaisesNull) {
  std::vector<std::string> got;
  RecordAll(*hub, got);
  for (const Text& p : {Text(), Text("[1]"), Text("x"), Text("")}) hub->hasRewardedVideo(p);
  EXPECT_EQ(got, std::vector<std::string>(4, "MhasRewardedVideoEvent(null)"));
}

TEST_F(HubTest, TheFirstHubStaysTheInstanceAndTheFirstObjectOfTheNameGetsTheMessages) {
  auto second = platform::GameObject::Create("DorvishMobile")->AddComponent<DorvishMobileManger>();
  EXPECT_EQ(DorvishMobileManger::Instance(), hub);
  DorvishMobile::InitManager();  // the hubs are set: nothing new
  int hubs = 0;
  for (const auto& go : rt.Objects())
    if (go->Name() == "DorvishMobile") ++hubs;
  EXPECT_EQ(hubs, 2);
  int first = 0, other = 0;
  hub->MGetADIDEvent.Add([&](const Text&) { ++first; });
  second->MGetADIDEvent.Add([&](const Text&) { ++other; });
  fake->Post("DorvishMobile", "onGetADID", std::string("id"));
  Frames(1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(other, 0);
}

class HubAuthoringTest : public SdkFixture {};

TEST_F(HubAuthoringTest, AnAuthoredObjectOfTheHubsNameSwallowsItsMessages) {
  platform::GameObject::Create("DorvishMobile");  // authored before the bridge's first use
  DorvishMobile::EnsureSetUp();
  auto h = DorvishMobileManger::Instance();
  ASSERT_TRUE(h);
  int raised = 0;
  h->MGetADIDEvent.Add([&](const Text&) { ++raised; });
  log.Clear();
  fake->Post("DorvishMobile", "onGetADID", std::string("id"));
  Frames(1);
  EXPECT_EQ(raised, 0);
  EXPECT_TRUE(log.Contains(platform::LogType::Warning, "onGetADID"));
}

TEST_F(HubTest, UnknownObjectsAndMessagesAreDroppedWithAWarning) {
  fake->Post("Nobody", "onGetADID", std::string("x"));
  fake->Post("DorvishMobile", "noSuchMessage", std::string("x"));
  Frames(1);
  EXPECT_EQ(log.Count(platform::LogType::Warning), 2u);
}

TEST_F(HubTest, PauseAndResumeReachTheBridge) {
  fake->ClearCalls();
  rt.SetPause(true);
  rt.SetPause(false);
  EXPECT_EQ(JavaCalls(), (std::vector<std::string>{
                             "static com.kavrel.advert.KavrelAdManager.onMopubPause() -> void",
                             "static com.kavrel.advert.KavrelAdManager.onMopubResume() -> void",
                         }));
  fake->Throw(DorvishJava::kAdManager, "onMopubPause", "java.lang.IllegalStateException");
  rt.SetPause(true);
  EXPECT_EQ(log.Count(platform::LogType::Error), 1u);
}

TEST_F(HubTest, SubscribingFromOtherThreadsWhileRaisingLosesNoHandler) {
  constexpr int kPerThread = 400;
  std::atomic<int> calls{0};
  std::atomic<bool> go{false};
  auto subscribe = [&] {
    while (!go.load()) std::this_thread::yield();
    for (int i = 0; i < kPerThread; ++i) hub->MGetADIDEvent.Add([&calls](const Text&) { calls.fetch_add(1); });
  };
  std::thread a(subscribe), b(subscribe);
  go = true;
  for (int i = 0; i < 2000; ++i) hub->MGetADIDEvent(std::string("x"));
  a.join();
  b.join();
  EXPECT_EQ(hub->MGetADIDEvent.Count(), 2u * kPerThread);
  calls = 0;
  hub->MGetADIDEvent(std::string("x"));
  EXPECT_EQ(calls.load(), 2 * kPerThread);
}

TEST_F(HubTest, MessagesPostedFromAWorkerThreadArriveInTheNextFrameInOrder) {
  std::vector<std::string> got;
  hub->MGetADIDEvent.Add([&](const Text& t) { got.push_back(*t); });
  std::thread worker([&] {
    for (int i = 0; i < 5; ++i) fake->Post("DorvishMobile", "onGetADID", std::to_string(i));
  });
  worker.join();
  EXPECT_TRUE(got.empty());
  Frames(1);
  EXPECT_EQ(got, (std::vector<std::string>{"0", "1", "2", "3", "4"}));
}
