#include "sdk/DorvishMobileManger.h"

#include <functional>
#include <map>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Redact.h"
#include "platform/Transform.h"
#include "sdk/DorvishMobile.h"
#include "sdk/PayloadJson.h"

std::shared_ptr<DorvishMobileManger> DorvishMobileManger::instance;

namespace {
using Hub = DorvishMobileManger;
using Text = Hub::Text;
using Handler = std::function<void(Hub&, const Text&)>;

void Info(const std::string& text) { platform::Debug::Log(text); }
// The text form of a payload: null adds nothing.
std::string Clear(const Text& t) { return t.value_or(""); }
// Purchase payloads are logged redacted; null as "null".
std::string Secret(const Text& t) { return t ? platform::Redact(*t) : "null"; }

const std::map<std::string, Handler, std::less<>>& Table() {
  static const auto* table = [] {
    auto* m = new std::map<std::string, Handler, std::less<>>;
    auto& t = *m;
    // Ad lifecycle: "_" + name, then the event with the payload.
    auto text = [&](const char* name, Hub::TextEvent Hub::*ev) {
      t[name] = [name, ev](Hub& h, const Text& p) {
        Info(std::string("_") + name);
        (h.*ev)(p);
      };
    };
    auto failed = [&](const char* name, Hub::TwoTextEvent Hub::*ev) {
      t[name] = [name, ev](Hub& h, const Text& p) {
        Info(std::string("_") + name);
        (h.*ev)(p, "");
      };
    };
    t["bannerDidLoadAd"] = [](Hub& h, const Text& p) {
      Info("_bannerDidLoadAd");
      h.MOnAdLoadedEvent(p, 0);
    };
    failed("bannerDidFailToLoadWithMsg", &Hub::MOnAdFailedEvent);
    text("bannerDidReceiveTapEvent", &Hub::MOnAdClickedEvent);
    text("interstitialDidLoadAd", &Hub::MOnInterstitialLoadedEvent);
    failed("interstitialDidFailToLoadWithMsg", &Hub::MOnInterstitialFailedEvent);
    text("interstitialDidReceiveTapEvent", &Hub::MOnInterstitialClickedEvent);
    text("interstitialDidAppear", &Hub::MOnInterstitialShownEvent);
    text("interstitialDidDisappear", &Hub::MOnInterstitialDismissedEvent);
    text("rewardedVideoDidLoadAd", &Hub::MOnRewardedVideoLoadedEvent);
    failed("rewardedVideoDidFailToLoadWithMsg", &Hub::MOnRewardedVideoFailedEvent);
    text("rewardedVideoDidReceiveTapEvent", &Hub::MOnRewardedVideoClickedEvent);
    text("rewardedVideoDidAppear", &Hub::MOnRewardedVideoShownEvent);
    text("rewardedVideoDidDisappear", &Hub::MOnRewardedVideoClosedEvent);
    t["rewardedVideoAdShouldReward"] = [](Hub& h, const Text& p) {
      Info("_rewardedVideoAdShouldReward");
      h.MOnRewardedVideoReceivedRewardEvent(p, "", 1);
    };
    text("rewardedInterstitialDidLoadAd", &Hub::MOnRewardedInterstitialLoadedEvent);
    failed("rewardedInterstitialDidFailToLoadWithMsg", &Hub::MOnRewardedInterstitialFailedEvent);
    text("rewardedInterstitialDidAppear", &Hub::MOnRewardedInterstitialShownEvent);
    text("rewardedInterstitialDidDisappear", &Hub::MOnRewardedInterstitialClosedEvent);
    failed("rewardedInterstitialAdDidFailToPlayWithMsg", &Hub::MOnRewardedInterstitialFailedToPlayEvent);
    t["rewardedInterstitialAdShouldReward"] = [](Hub& h, const Text& p) {
      Info("_rewardedInterstitialAdShouldReward--" + Clear(p));
      h.EmitRewardedInterstitialAdShouldReward(p);
    };

    // App-open: "_name--" + payload; the event name and the event only when subscribed.
    auto appOpen = [&](const char* name, Hub::TextEvent Hub::*ev, const char* evName) {
      t[name] = [name, ev, evName](Hub& h, const Text& p) {
        Info(std::string("_") + name + "--" + Clear(p));
        if (!(h.*ev).HasHandlers()) return;
        Info(evName);
        (h.*ev)(p);
      };
    };
    appOpen("appOpenAdDidLoad", &Hub::MOnAppOpenAdLoadedEvent, "MOnAppOpenAdLoadedEvent");
    t["appOpenAdDidFailToLoad"] = [](Hub& h, const Text& p) {
      Info("_appOpenAdDidFailToLoad--" + Clear(p));
      if (!h.MOnAppOpenAdFailedEvent.HasHandlers()) return;
      Info("MOnAppOpenAdFailedEvent");
      h.MOnAppOpenAdFailedEvent(p, "");
    };
    appOpen("appOpenAdDidAppear", &Hub::MOnAppOpenAdShownEvent, "MOnAppOpenAdShownEvent");
    appOpen("appOpenAdDidDisappear", &Hub::MOnAppOpenAdClosedEvent, "MOnAppOpenAdClosedEvent");

    // Older ad messages: "Android_" + name; those without a text pass that log text.
    auto older = [&](const char* name, Hub::TextEvent Hub::*ev, const char* passed = nullptr) {
      t[name] = [name, ev, passed](Hub& h, const Text&) {
        std::string line = std::string("Android_") + name;
        Info(line);
        (h.*ev)(passed ? std::string(passed) : line);
      };
    };
    auto olderFailed = [&](const char* name, Hub::TwoTextEvent Hub::*ev) {
      t[name] = [name, ev](Hub& h, const Text& p) {
        Info(std::string("Android_") + name);
        (h.*ev)(p, "");
      };
    };
    t["onBannerLoaded"] = [](Hub& h, const Text&) {
      Info("Android_onBannerLoaded");
      h.MOnAdLoadedEvent(std::string("Android_onBannerLoaded"), 0);
    };
    olderFailed("onBannerFailed", &Hub::MOnAdFailedEvent);
    older("onBannerClicked", &Hub::MOnAdClickedEvent);
    older("onInterstitialLoaded", &Hub::MOnInterstitialLoadedEvent);
    olderFailed("onInterstitialFailed", &Hub::MOnInterstitialFailedEvent);
    older("onInterstitialShown", &Hub::MOnInterstitialShownEvent);
    older("onInterstitialClicked", &Hub::MOnInterstitialClickedEvent);
    older("onInterstitialDismissed", &Hub::MOnInterstitialDismissedEvent);
    older("onRewardedVideoLoadSuccess", &Hub::MOnRewardedVideoLoadedEvent, "onRewardedVideoLoadSuccess");
    olderFailed("onRewardedVideoLoadFailure", &Hub::MOnRewardedVideoFailedEvent);
    older("onRewardedVideoClicked", &Hub::MOnRewardedVideoClickedEvent);
    older("onRewardedVideoClosed", &Hub::MOnRewardedVideoClosedEvent);
    t["onRewardedVideoCompleted"] = [](Hub& h, const Text&) {
      Info("Android_onRewardedVideoCompleted");
      h.MOnRewardedVideoReceivedRewardEvent(std::string("Android_onRewardedVideoCompleted"), "", 1);
    };
    older("onRewardedVideoStarted", &Hub::MOnRewardedVideoShownEvent);

    // Purchases.
    t["internalPayResult"] = [](Hub& h, const Text& p) {
      Info("internalPayResult");
      h.EmitPayResultEvent(p);
    };
    t["Purchase"] = [](Hub& h, const Text& p) {
      Info("android_Purchase");
      Info("json--" + Secret(p));
      h.EmitPurchaseEvent(p);
    };
    t["SkuDetail"] = [](Hub& h, const Text& p) {
      Info("SkuDetail");
      Info("json--" + Clear(p));
      h.EmitSkuDetailEvent(p);
    };
    t["HistoryPurchase"] = [](Hub& h, const Text& p) {
      Info("android_HistoryPurchase");
      Info("json--" + Secret(p));
      h.EmitHistoryPurchaseEvent(p);
    };
    t["restoreResult"] = [](Hub& h, const Text& p) { h.restoreResult(p); };
    t["hasRewardedVideo"] = [](Hub& h, const Text& p) { h.hasRewardedVideo(p); };

    // Pass-through: the payload unchanged, no log line.
    auto pass = [&](const char* name, Hub::TextEvent Hub::*ev) {
      t[name] = [ev](Hub& h, const Text& p) { (h.*ev)(p); };
    };
    pass("loginDidComplete", &Hub::MloginDidCompleteEvent);
    pass("loginUseGoogleDidComplete", &Hub::MloginUseGoogleEvent);
    pass("loginUseFacebookDidComplete", &Hub::MloginUseFacebookEvent);
    pass("onSignOutCallback", &Hub::signOutEvent);
    pass("signOut", &Hub::MOnGoogleSignOutEvent);
    pass("onGetADID", &Hub::MGetADIDEvent);
    pass("ConversionData", &Hub::MOnConversionDataEvent);
    pass("ImpressionData", &Hub::MOnImpressionDataEvent);
    pass("onConsumeResponse", &Hub::MonConsumeResponseEvent);
    pass("InternalPayComplete", &Hub::MInternalPayComplete);
    pass("acknowledgePurchase", &Hub::MacknowledgePurchaseEvent);
    pass("Validate", &Hub::MValidateEvent);
    pass("feedBackSubmitComplected", &Hub::MfeedBackSubmitEvent);
    pass("webviewDidOpen", &Hub::MWebviewOpenEvent);
    pass("webviewDidClose", &Hub::MWebviewCloseEvent);
    pass("loginGame", &Hub::MloginGameEvent);
    pass("loadGame", &Hub::MloadGameEvent);
    pass("saveGame", &Hub::MsaveGameEvent);
    pass("deleteGame", &Hub::MdeleteGameEvent);
    pass("loadAllGame", &Hub::MloadAllGameEvent);
    pass("resolveConflictGame", &Hub::MresolveConflictGameEvent);
    pass("PlayerLeaderboardScore", &Hub::MPlayerLeaderboardScoreEvent);
    pass("downLoadHighScore", &Hub::MPlayerLeaderboardScoreEvent);
    pass("facebookShareComplete", &Hub::MShareCompleteEvent);
    pass("facebookUploadComplete", &Hub::MFacebookUploadCompleteEvent);
    pass("facebookFriendFinderResult", &Hub::MFacebookFriendFinderResultEvent);
    pass("facebookLoginDeleteResult", &Hub::MFacebookLoginDeleteResultEvent);

    // Raise operations, without log lines.
    auto emitFloat = [&](const char* name, Hub::TextFloatEvent Hub::*ev) {
      t[name] = [ev](Hub& h, const Text& p) { (h.*ev)(p, 0); };
    };
    auto emitFailed = [&](const char* name, Hub::TwoTextEvent Hub::*ev) {
      t[name] = [ev](Hub& h, const Text& p) { (h.*ev)(p, ""); };
    };
    emitFloat("EmitAdLoadedEvent", &Hub::MOnAdLoadedEvent);
    emitFailed("EmitAdFailedEvent", &Hub::MOnAdFailedEvent);
    pass("EmitAdClickedEvent", &Hub::MOnAdClickedEvent);
    pass("EmitInterstitialLoadedEvent", &Hub::MOnInterstitialLoadedEvent);
    emitFailed("EmitInterstitialFailedEvent", &Hub::MOnInterstitialFailedEvent);
    pass("EmitInterstitialDismissedEvent", &Hub::MOnInterstitialDismissedEvent);
    pass("EmitInterstitialShownEvent", &Hub::MOnInterstitialShownEvent);
    pass("EmitInterstitialClickedEvent", &Hub::MOnInterstitialClickedEvent);
    pass("EmitRewardedVideoLoadedEvent", &Hub::MOnRewardedVideoLoadedEvent);
    pass("EmitRewardedVideoLoadedCacheEvent", &Hub::MOnRewardedVideoLoadedCacheEvent);
    pass("EmitRewardedVideoShownEvent", &Hub::MOnRewardedVideoShownEvent);
    emitFailed("EmitRewardedVideoFailedEvent", &Hub::MOnRewardedVideoFailedEvent);
    pass("EmitRewardedVideoClickedEvent", &Hub::MOnRewardedVideoClickedEvent);
    pass("EmitRewardedVideoExpiredEvent", &Hub::MOnRewardedVideoExpiredEvent);
    emitFailed("EmitRewardedVideoFailedToPlayEvent", &Hub::MOnRewardedVideoFailedToPlayEvent);
    t["EmitRewardedVideoReceivedRewardEvent"] = [](Hub& h, const Text& p) {
      h.EmitRewardedVideoReceivedRewardEvent(p);
    };
    pass("EmitRewardedVideoClosedEvent", &Hub::MOnRewardedVideoClosedEvent);
    pass("EmitRewardedInterstitialDidLoadAd", &Hub::MOnRewardedInterstitialLoadedEvent);
    emitFailed("EmitRewardedInterstitialDidFailToLoadWithMsg", &Hub::MOnRewardedInterstitialFailedEvent);
    pass("EmitRewardedInterstitialDidAppear", &Hub::MOnRewardedInterstitialShownEvent);
    pass("EmitRewardedInterstitialDidDisappear", &Hub::MOnRewardedInterstitialClosedEvent);
    t["EmitRewardedInterstitialAdShouldReward"] = [](Hub& h, const Text& p) {
      h.EmitRewardedInterstitialAdShouldReward(p);
    };
    emitFailed("EmitRewardedInterstitialAdDidFailToPlayWithMsg", &Hub::MOnRewardedInterstitialFailedToPlayEvent);
    pass("EmitPayResultEvent", &Hub::MOnPayResultEvent);
    pass("EmitPurchaseEvent", &Hub::MOnPurchaseEvent);
    pass("EmitSkuDetailEvent", &Hub::MOnSkuDetailEvent);
    pass("EmitHistoryPurchaseEvent", &Hub::MOnPHistoryPurchaseEvent);
    // As messages the two structured raises take their JSON text.
    t["EmitRestoreResultEvent"] = [](Hub& h, const Text& p) {
      std::string error;
      auto orders = DorvishPayload::ParseOrders(p, &error);
      if (!orders) {
        platform::Debug::LogError("EmitRestoreResultEvent: " + error);
        return;
      }
      h.EmitRestoreResultEvent(*orders);
    };
    t["EmithasRewardedVideoEvent"] = [](Hub& h, const Text& p) {
      h.EmithasRewardedVideoEvent(DorvishPayload::ParseObject(p));
    };
    return m;
  }();
  return *table;
}
}  // namespace

void DorvishMobileManger::Describe(platform::TypeBuilder<DorvishMobileManger>& b) {
  for (const auto& [name, fn] : Table()) {
    b.Message(name, [fn = fn](platform::Component& c, const std::string* arg) {
      fn(static_cast<Hub&>(c), arg ? Text(*arg) : std::nullopt);
    });
  }
}

std::shared_ptr<DorvishMobileManger> DorvishMobileManger::Instance() {
  return platform::IsNull(instance) ? nullptr : instance;
}

bool DorvishMobileManger::Receive(const std::string& message, const Text& payload) {
  auto it = Table().find(message);
  if (it == Table().end()) return false;
  it->second(*this, payload);
  return true;
}

void DorvishMobileManger::Awake() {
  if (!Instance()) instance = std::static_pointer_cast<DorvishMobileManger>(shared_from_this());
  auto go = gameObject();
  if (go && !go->transform()->parent()) platform::DontDestroyOnLoad(go);
}

void DorvishMobileManger::OnApplicationPause(bool paused) {
  try {
    if (paused) DorvishMobile::onPause();
    else DorvishMobile::onResume();
  } catch (const std::exception& e) {
    platform::Debug::LogError(std::string(paused ? "onPause" : "onResume") + " failed: " + e.what());
  }
}

void DorvishMobileManger::EmitRestoreResultEvent(const std::vector<OrderiOS>& orders) {
  if (RestoreResultEvent.HasHandlers()) RestoreResultEvent(orders);
}

void DorvishMobileManger::EmitRewardedInterstitialAdShouldReward(const Text& payload) {
  if (!MOnRewardedInterstitialReceivedRewardEvent.HasHandlers()) return;
  Info("EmitRewardedInterstitialAdShouldReward");
  MOnRewardedInterstitialReceivedRewardEvent(payload, "", 1);
}

void DorvishMobileManger::restoreResult(const Text& payload) {
  Info("_restoreResult");
  std::string error;
  auto orders = DorvishPayload::ParseOrders(payload, &error);
  if (!orders) {
    platform::Debug::LogError("restoreResult: the payload is not a list of orders (" + error + ")");
    return;
  }
  EmitRestoreResultEvent(*orders);
}

void DorvishMobileManger::hasRewardedVideo(const Text& payload) {
  EmithasRewardedVideoEvent(DorvishPayload::ParseObject(payload));
}
