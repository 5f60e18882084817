#pragma once
// The callback hub on the scene object "DorvishMobile": the Java SDK's
// named messages become typed events. Handlers may subscribe from any
// thread; every event is raised on the main thread inside its message.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/MonoBehaviour.h"
#include "platform/SharedEvent.h"
#include "sdk/OrderiOS.h"

class DorvishMobileManger : public platform::MonoBehaviour {
  QUOR_OBJECT(DorvishMobileManger, "DorvishMobileManger", platform::MonoBehaviour)
 public:
  using Text = std::optional<std::string>;
  using TextEvent = platform::SharedEvent<void(const Text&)>;
  using TwoTextEvent = platform::SharedEvent<void(const Text&, const std::string&)>;
  using TextFloatEvent = platform::SharedEvent<void(const Text&, float)>;
  using RewardEvent = platform::SharedEvent<void(const Text&, const std::string&, float)>;
  // A JSON object, or null when the payload was not one.
  using DictEvent = platform::SharedEvent<void(const nlohmann::ordered_json&)>;
  using OrdersEvent = platform::SharedEvent<void(const std::vector<OrderiOS>&)>;

  static void Describe(platform::TypeBuilder<DorvishMobileManger>& b);

  // The first hub created; never replaced by a later one. Null once its
  // object is destroyed.
  static std::shared_ptr<DorvishMobileManger> Instance();

  TextEvent MFacebookLoginDeleteResultEvent, MGetADIDEvent, MFacebookFriendFinderResultEvent,
      MFacebookUploadCompleteEvent, MShareCompleteEvent, MValidateEvent, MacknowledgePurchaseEvent,
      MonConsumeResponseEvent, MInternalPayComplete, MPlayerLeaderboardScoreEvent, MsaveGameEvent, MloadGameEvent,
      MdeleteGameEvent, MloadAllGameEvent, MresolveConflictGameEvent, MloginGameEvent, MWebviewOpenEvent,
      MWebviewCloseEvent, MfeedBackSubmitEvent, MloginUseFacebookEvent, MloginUseGoogleEvent, signOutEvent,
      MOnConversionDataEvent, MOnImpressionDataEvent, MOnSkuDetailEvent, MloginDidCompleteEvent;
  DictEvent MhasRewardedVideoEvent;
  OrdersEvent RestoreResultEvent;
  TextEvent MOnPurchaseEvent, MOnPHistoryPurchaseEvent, MOnPayResultEvent;
  TextFloatEvent MOnAdLoadedEvent;
  TwoTextEvent MOnAdFailedEvent;
  TextEvent MOnAdClickedEvent, MOnInterstitialLoadedEvent;
  TwoTextEvent MOnInterstitialFailedEvent;
  TextEvent MOnInterstitialDismissedEvent, MOnInterstitialShownEvent, MOnInterstitialClickedEvent,
      MOnRewardedVideoLoadedEvent, MOnRewardedVideoLoadedCacheEvent;
  TwoTextEvent MOnRewardedVideoFailedEvent;
  TextEvent MOnRewardedVideoShownEvent, MOnRewardedVideoClickedEvent, MOnRewardedVideoExpiredEvent;
  TwoTextEvent MOnRewardedVideoFailedToPlayEvent;
  RewardEvent MOnRewardedVideoReceivedRewardEvent;
  TextEvent MOnRewardedVideoClosedEvent, MOnRewardedInterstitialLoadedEvent, MOnRewardedInterstitialLoadedCacheEvent;
  TwoTextEvent MOnRewardedInterstitialFailedEvent;
  TextEvent MOnRewardedInterstitialShownEvent;
  TwoTextEvent MOnRewardedInterstitialFailedToPlayEvent;
  RewardEvent MOnRewardedInterstitialReceivedRewardEvent;
  TextEvent MOnRewardedInterstitialClosedEvent, MOnAppOpenAdLoadedEvent;
  TwoTextEvent MOnAppOpenAdFailedEvent;
  TextEvent MOnAppOpenAdShownEvent, MOnAppOpenAdClosedEvent, MOnGoogleSignOutEvent;

  // Raise operations (also reachable as messages).
  void EmitPayResultEvent(const Text& payload) { MOnPayResultEvent(payload); }
  void EmitPurchaseEvent(const Text& payload) { MOnPurchaseEvent(payload); }
  void EmitSkuDetailEvent(const Text& payload) { MOnSkuDetailEvent(payload); }
  void EmitHistoryPurchaseEvent(const Text& payload) { MOnPHistoryPurchaseEvent(payload); }
  void EmitRestoreResultEvent(const std::vector<OrderiOS>& orders);
  void EmithasRewardedVideoEvent(const nlohmann::ordered_json& dict) { MhasRewardedVideoEvent(dict); }
  void EmitRewardedVideoReceivedRewardEvent(const Text& payload) { MOnRewardedVideoReceivedRewardEvent(payload, "", 1); }
  // Logs "EmitRewardedInterstitialAdShouldReward" and raises, when subscribed.
  void EmitRewardedInterstitialAdShouldReward(const Text& payload);

  // Message delivery by name (what Java's send-message reaches); false for
  // an unknown name.
  bool Receive(const std::string& message, const Text& payload);
  // The restore message: "_restoreResult", then the parsed list or an error line.
  void restoreResult(const Text& payload);
  void hasRewardedVideo(const Text& payload);

 protected:
  void Awake() override;
  void OnApplicationPause(bool paused) override;

 private:
  static std::shared_ptr<DorvishMobileManger> instance;
};
