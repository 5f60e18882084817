#pragma once
// The services bridge's callback hub on the scene object
// "DorvishMobileServices": each named message from the Java side raises
// one text event, the text passed on unchanged. Handlers may subscribe
// from any thread; events are raised on the main thread inside the message.

#include <memory>
#include <optional>
#include <string>

#include "platform/ComponentRegistry.h"
#include "platform/MonoBehaviour.h"
#include "platform/SharedEvent.h"

class DorvishMobileServicesManger : public platform::MonoBehaviour {
  QUOR_OBJECT(DorvishMobileServicesManger, "DorvishMobileServicesManger", platform::MonoBehaviour)
 public:
  using Text = std::optional<std::string>;
  using TextEvent = platform::SharedEvent<void(const Text&)>;

  static void Describe(platform::TypeBuilder<DorvishMobileServicesManger>& b);

  // The first hub created; never replaced by a later one. Null once its
  // object is destroyed.
  static std::shared_ptr<DorvishMobileServicesManger> Instance();

  TextEvent ServerinfoEvent, PayValidateEvent, GetActivitiesWithChannelkEvent, GameAnoncementsWithChannelEvent,
      RedeemConsumeEvent, MfeedBackSubmitEvent, PurchaseCallBackEvent, UserGetUserRankResponsesEvent,
      UserUploadScoreResponsesEvent, UserQueryOrderResponsesEvent, UserConsumeResponsesEvent,
      UserResumepurchaseResponsesEvent, UserOrderResponsesEvent, UserHeartbeatResponsesEvent,
      UserSyncResponsesEvent, UserLoginResponsesEvent, DedeemConsumeResponsesEvent,
      ChannelpayGetAppVersionResponsesEvent, ChannelpayOrderResponsesEvent, LoginStatusEvent,
      ConfigSyncResponsesEvent, RedeemUserConsumeEvent, GamekeyinfoUploadEvent;

  // Message delivery by name (what Java's send-message reaches); false for
  // an unknown name.
  bool Receive(const std::string& message, const Text& payload);

 protected:
  void Awake() override;

 private:
  static std::shared_ptr<DorvishMobileServicesManger> instance;
};
