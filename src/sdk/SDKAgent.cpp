#include "sdk/SDKAgent.h"

#include <set>
#include <stdexcept>

#include "platform/Log.h"
#include "platform/NumberFormat.h"
#include "platform/Redact.h"
#include "platform/ui/NullReferenceError.h"
#include "sdk/AdManagerSettings.h"
#include "sdk/DorvishMobile.h"
#include "sdk/DorvishMobileManger.h"

namespace {
std::string Clear(const SDKAgent::Text& t) { return t.value_or(""); }
// Sign-in and purchase payloads: first characters and length only.
std::string Secret(const SDKAgent::Text& t) { return t ? platform::Redact(*t) : "null"; }
void Line(const std::string& text) { platform::Debug::LogError(text); }
}  // namespace

void SDKAgent::Start() {
  try {
    InitSDK();
  } catch (const std::exception& e) {
    platform::Debug::LogError(std::string("SDKAgent.InitSDK failed: ") + e.what(), this);
  }
}

void SDKAgent::Update() { RunMissions(); }

void SDKAgent::InitSDK() {
  if (initialized) return;
  DorvishMobile::InitializeSdk();
  DorvishMobile::withLogDebug(true);
  auto hub = DorvishMobileManger::Instance();
  if (!hub) throw platform::NullReferenceError("DorvishMobileManger.Instance");
  // A repeated start subscribes only to a hub it has not subscribed to yet,
  // so no answer is queued twice.
  if (subscribedHub_.lock() != hub) {
    Subscribe(*hub);
    subscribedHub_ = hub;
  }
  OnInitSuccess();
}

void SDKAgent::Subscribe(DorvishMobileManger& hub) {
  std::weak_ptr<SDKAgent> weak = std::static_pointer_cast<SDKAgent>(shared_from_this());
  // Each handler logs, then queues; the callback is read when the answer comes.
  auto on = [weak](auto fn) {
    return [weak, fn](const auto&... args) {
      if (auto self = weak.lock(); self && !platform::IsNull(self)) fn(*self, args...);
    };
  };
  using Text = DorvishMobileManger::Text;
  hub.MOnRewardedVideoLoadedEvent.Add(on([](SDKAgent& a, const Text& t) {
    Line("MOnRewardedVideoLoadedEvent:" + Clear(t));
    a.Queue(a.onAwardsVideosClickCallback, std::string());
  }));
  hub.MOnRewardedVideoFailedEvent.Add(on([](SDKAgent& a, const Text& t, const std::string& code) {
    Line("MOnRewardedVideoFailedEvent:" + code + "," + Clear(t));
    a.Queue(a.onAwardsVideosFailedCallback, std::string());
  }));
  hub.MOnRewardedVideoReceivedRewardEvent.Add(
      on([](SDKAgent& a, const Text& t, const std::string& second, float amount) {
        Line("MOnRewardedVideoReceivedRewardEvent:" + Clear(t) + "," + second + "," + platform::NumberFormat::Shortest(amount));
        a.Queue(a.onAwardsVideoGetCallback, std::string());
      }));
  hub.MOnRewardedVideoClosedEvent.Add(on([](SDKAgent& a, const Text& t) {
    Line("MOnRewardedVideoClosedEvent:" + Clear(t));
    a.Queue(a.onAwardsVideosCloseCallback, std::string());
  }));
  hub.MOnSkuDetailEvent.Add(on([](SDKAgent& a, const Text& t) {
    Line("MOnSkuDetailEvent:" + Clear(t));
    if (!t || t->empty()) a.Queue(a.onIABQuerySkuDetailsFail, t);
    else a.Queue(a.onIABQuerySkuDetailsSuccess, t);
  }));
  hub.MOnPayResultEvent.Add(on([](SDKAgent& a, const Text& t) {
    Line("MOnPayResultEvent:" + Clear(t));
    // "1" is the Java side's in-process success signal; granting rests on
    // the server's validation of the purchase, not on this text.
    if (t && *t == "1") a.Queue(a.onIABPurchaseResultCallback, t);
    else a.Queue(a.onIABPurchaseFailedCallback, t);
  }));
  hub.MonConsumeResponseEvent.Add(on([](SDKAgent& a, const Text& t) {
    Line("MonConsumeResponseEvent:" + Secret(t));
    a.Queue(a.onIABPurchaseConsumeResponse, t);
  }));
  hub.MValidateEvent.Add(on([](SDKAgent& a, const Text& t) {
    Line("MValidateEvent:" + Secret(t));
    a.Queue(a.onIABPurchaseCallback, t);
  }));
  hub.MOnPurchaseEvent.Add(on([](SDKAgent& a, const Text& t) {
    Line("MOnPurchaseEvent:" + Secret(t));
    if (t && !t->empty()) a.Queue(a.onIABQueryPurchaseCallback, t);
  }));
  hub.MInternalPayComplete.Add(on([](SDKAgent&, const Text& t) { Line("MInternalPayComplete:" + Secret(t)); }));
  auto login = on([](SDKAgent& a, const Text& t) {
    Line("MloginUseGoogleEvent:" + Secret(t));
    a.Queue(a.onBindAccountSuccess, t);
  });
  hub.MloginDidCompleteEvent.Add(login);
  hub.MloginUseGoogleEvent.Add(login);
  hub.MloginUseFacebookEvent.Add(login);
  hub.signOutEvent.Add(on([](SDKAgent& a, const Text& t) {
    Line("MsignOutGoogleEvent:" + Secret(t));
    a.Queue(a.onBindAccountFail, t);
  }));
}

void SDKAgent::OnInitSuccess() {
  initialized = true;
  Queue(onInitSuccess, std::string());
}

void SDKAgent::Queue(const SdkCallback& fn, Text text) { mission_list.push_back(Mission{fn, std::move(text)}); }

void SDKAgent::RunMissions() {
  if (mission_list.empty()) return;
  // By index with the length re-read: a mission appended by a callback runs
  // in this pass; each is copied out before its call, since an append may
  // move the list.
  for (size_t i = 0; i < mission_list.size(); ++i) {
    Mission m = mission_list[i];
    if (!m.fn) continue;
    try {
      if (!m.text || !m.text->empty()) {
        if (m.fn.one) m.fn.one(m.text);
      } else if (m.fn.none) {
        m.fn.none();
      }
    } catch (const std::exception& e) {
      platform::Debug::LogError(std::string("SDKAgent callback failed: ") + e.what(), this);
    }
  }
  mission_list.clear();
}

void SDKAgent::BindAccount() {
  auto settings = AdManagerSettings::Instance();
  if (!settings) throw platform::NullReferenceError("AdManagerSettings.Instance");
  DorvishMobile::_LoginUseGoogleInClient(settings->GoogleLoginClientId);
}

void SDKAgent::QuerySkuDetails(const std::optional<std::vector<std::string>>& product_ids) {
  if (!product_ids) throw std::invalid_argument("QuerySkuDetails: product_ids is nil");
  DorvishMobile::SkuMap skus;
  std::set<std::string> seen;
  for (const auto& id : *product_ids) {
    if (!seen.insert(id).second)
      throw std::invalid_argument("QuerySkuDetails: the product id \"" + id + "\" is given twice");
    skus.emplace_back(id, 0);
  }
  DorvishMobile::QuerySkuDetail(skus);
}

void SDKAgent::Pay(const Text& productId, int, const Text&, const Text& extra, const Text& order_id) {
  DorvishMobile::InternalPay(productId, 0, std::string(), extra, order_id);
}

void SDKAgent::IabPurchaseUpdate() { DorvishMobile::QueryPurchases(skuType); }

void SDKAgent::ConsumeOrder(const Text& productId) {
  platform::Debug::LogWarning("开始消单：" + Clear(productId));
  DorvishMobile::ConfirmPurchase(productId);
}

bool SDKAgent::CheckAdAvailable() { return DorvishMobile::_HasRewardedVideo(); }

bool SDKAgent::ShowAD() {
  bool ready = CheckAdAvailable();
  if (ready) DorvishMobile::_ShowRewardedVideoAd();
  return ready;
}

void SDKAgent::InitAd(bool enable) {
  if (enable) DorvishMobile::autoLoadAd();
}

void SDKAgent::ResetADConsentInformation() { DorvishMobile::_consentInformationReset(); }
void SDKAgent::LaunchReviewFlow() { DorvishMobile::launchReview(); }
void SDKAgent::StartLevel(const Text& levelName) { DorvishMobile::_StartLevel(levelName); }
void SDKAgent::FinishLevel(const Text& levelName) { DorvishMobile::_FinishLevel(levelName); }
void SDKAgent::FailLevel(const Text& levelName) { DorvishMobile::_FailLevel(levelName); }
void SDKAgent::CustomEvent(const Text& key, const Text& json) { DorvishMobile::_CustomEvent(key, DeserializeToDict(json)); }
void SDKAgent::CustomEvent(const Text& key, const TextDict& lable) { DorvishMobile::_CustomEvent(key, lable); }
void SDKAgent::KavrelGameInfo(const Text& json) { DorvishMobile::_KavrelGameInfo(DeserializeToDict(json)); }
void SDKAgent::KavrelGameInfo(const TextDict& lable) { DorvishMobile::_KavrelGameInfo(lable); }

SDKAgent::TextDict SDKAgent::DeserializeToDict(const Text& json) { return DorvishPayload::ToTextDict(json); }
