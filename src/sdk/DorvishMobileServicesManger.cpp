#include "sdk/DorvishMobileServicesManger.h"

#include <functional>
#include <map>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"

std::shared_ptr<DorvishMobileServicesManger> DorvishMobileServicesManger::instance;

namespace {
using Hub = DorvishMobileServicesManger;
using Text = Hub::Text;

struct Route {
  const char* log;  // null: the message is silent
  Hub::TextEvent Hub::*event;
};

const std::map<std::string, Route, std::less<>>& Table() {
  static const auto* table = new std::map<std::string, Route, std::less<>>{
      {"ConfigSync", {"ConfigSync", &Hub::ConfigSyncResponsesEvent}},
      {"ChannelpayOrder", {"ChannelpayOrder", &Hub::ChannelpayOrderResponsesEvent}},
      {"ChannelpayGetAppVersion", {"ChannelpayGetAppVersion", &Hub::ChannelpayGetAppVersionResponsesEvent}},
      {"DedeemConsume", {"DedeemConsume", &Hub::DedeemConsumeResponsesEvent}},
      {"UserLogin", {"UserLogin", &Hub::UserLoginResponsesEvent}},
      {"UserSync", {"userSync", &Hub::UserSyncResponsesEvent}},
      {"UserHeartbeat", {"UserHeartbeat", &Hub::UserHeartbeatResponsesEvent}},
      {"UserOrder", {"UserOrder", &Hub::UserOrderResponsesEvent}},
      {"UserResumepurchase", {"UserResumepurchase", &Hub::UserResumepurchaseResponsesEvent}},
      {"UserConsume", {"UserConsume", &Hub::UserConsumeResponsesEvent}},
      {"UserQueryOrder", {"UserQueryOrder", &Hub::UserQueryOrderResponsesEvent}},
      {"UserUploadScore", {"UserUploadScore", &Hub::UserUploadScoreResponsesEvent}},
      {"UserGetUserRank", {"UserGetUserRank", &Hub::UserGetUserRankResponsesEvent}},
      {"LoginStatus", {"LoginStatus", &Hub::LoginStatusEvent}},
      {"PurchaseCallBack", {"PurchaseCallBack", &Hub::PurchaseCallBackEvent}},
      {"GetActivitiesWithChannel", {nullptr, &Hub::GetActivitiesWithChannelkEvent}},
      {"GameAnoncementsWithChannel", {nullptr, &Hub::GameAnoncementsWithChannelEvent}},
      {"RedeemConsume", {nullptr, &Hub::RedeemConsumeEvent}},
      {"RedeemUserConsume", {nullptr, &Hub::RedeemUserConsumeEvent}},
      {"feedBackSubmitComplected", {nullptr, &Hub::MfeedBackSubmitEvent}},
      {"GoogleValidate", {nullptr, &Hub::PayValidateEvent}},
      {"OverseaPayAppleValidate", {nullptr, &Hub::PayValidateEvent}},
      {"GamekeyinfoUpload", {nullptr, &Hub::GamekeyinfoUploadEvent}},
      {"Serverinfo", {nullptr, &Hub::ServerinfoEvent}},
  };
  return *table;
}

void Deliver(Hub& h, const Route& r, const Text& payload) {
  if (r.log) platform::Debug::Log(r.log);
  (h.*r.event)(payload);
}
}  // namespace

void DorvishMobileServicesManger::Describe(platform::TypeBuilder<DorvishMobileServicesManger>& b) {
  for (const auto& [name, route] : Table()) {
    b.Message(name, [r = route](platform::Component& c, const std::string* arg) {
      Deliver(static_cast<Hub&>(c), r, arg ? Text(*arg) : std::nullopt);
    });
  }
}

std::shared_ptr<DorvishMobileServicesManger> DorvishMobileServicesManger::Instance() {
  return platform::IsNull(instance) ? nullptr : instance;
}

bool DorvishMobileServicesManger::Receive(const std::string& message, const Text& payload) {
  auto it = Table().find(message);
  if (it == Table().end()) return false;
  Deliver(*this, it->second, payload);
  return true;
}

void DorvishMobileServicesManger::Awake() {
  if (!Instance()) instance = std::static_pointer_cast<DorvishMobileServicesManger>(shared_from_this());
  auto go = gameObject();
  if (go && !go->transform()->parent()) platform::DontDestroyOnLoad(go);
}
