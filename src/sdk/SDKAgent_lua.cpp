#include <map>

#include "platform/AnalyticsClient.h"
#include "platform/ComponentRegistry.h"
#include "platform/lua/LuaBind.h"
#include "sdk/AnalyticsInit.h"
#include "sdk/DorvishMobileManger.h"
#include "sdk/DorvishMobileServicesManger.h"
#include "sdk/IAPManager.h"
#include "sdk/LogoZoom.h"
#include "sdk/OrderAndroid.h"
#include "sdk/Ptest.h"
#include "sdk/ScroolTest.h"
#include "sdk/Ptest.h"
#include "sdk/SDKAgent.h"
#include "sdk/ScroolTest.h"

namespace platform::lua {
// A callback field holds one script function, callable with no argument or
// with one text; both delegates are made from the same function.
template <>
struct Stack<SdkCallback> {
  using None = Stack<Delegate<void()>>;
  using One = Stack<Delegate<void(std::optional<std::string>)>>;
  static int Score(lua_State* L, int i) { return None::Score(L, i); }
  static SdkCallback Get(lua_State* L, int i) { return SdkCallback{None::Get(L, i), One::Get(L, i)}; }
  static void Push(lua_State* L, const SdkCallback& c) {
    if (c.none) None::Push(L, c.none);
    else One::Push(L, c.one);
  }
};
}  // namespace platform::lua

namespace {
using Text = SDKAgent::Text;
SDKAgent::TextDict ToDict(const std::map<std::string, std::string>& table) {
  SDKAgent::TextDict d;
  for (const auto& [k, v] : table) d.emplace_back(k, v);
  return d;
}
}  // namespace

QUOR_LUA_BINDING(SDKAgent) {
  using namespace platform::lua;
  Class<SDKAgent>("SDKAgent")
      .StaticProperty("Inst", [] { return SDKAgent::Inst(); })
      .StaticField("destroyed", &SDKAgent::destroyed)
      .Field("initialized", &SDKAgent::initialized)
      .Field("firebase_initialized", &SDKAgent::firebase_initialized)
      .Field("skuType", &SDKAgent::skuType)
      .Field("onInitSuccess", &SDKAgent::onInitSuccess)
      .Field("onInitFail", &SDKAgent::onInitFail)
      .Field("onLoginFail", &SDKAgent::onLoginFail)
      .Field("onLoginCancel", &SDKAgent::onLoginCancel)
      .Field("onLogoutSuccess", &SDKAgent::onLogoutSuccess)
      .Field("onBindAccountSuccess", &SDKAgent::onBindAccountSuccess)
      .Field("onBindAccountFail", &SDKAgent::onBindAccountFail)
      .Field("onLoginSuccess", &SDKAgent::onLoginSuccess)
      .Field("onIABQuerySkuDetailsSuccess", &SDKAgent::onIABQuerySkuDetailsSuccess)
      .Field("onIABQuerySkuDetailsFail", &SDKAgent::onIABQuerySkuDetailsFail)
      .Field("onIABPurchaseCallback", &SDKAgent::onIABPurchaseCallback)
      .Field("onIABPurchaseFailedCallback", &SDKAgent::onIABPurchaseFailedCallback)
      .Field("onIABPurchaseValidateCallback", &SDKAgent::onIABPurchaseValidateCallback)
      .Field("onIABQueryPurchaseCallback", &SDKAgent::onIABQueryPurchaseCallback)
      .Field("onIABPurchaseResultCallback", &SDKAgent::onIABPurchaseResultCallback)
      .Field("onIABPurchaseConsumeResponse", &SDKAgent::onIABPurchaseConsumeResponse)
      .Field("onAwardsVideoGetCallback", &SDKAgent::onAwardsVideoGetCallback)
      .Field("onAwardsVideosClickCallback", &SDKAgent::onAwardsVideosClickCallback)
      .Field("onAwardsVideosFailedCallback", &SDKAgent::onAwardsVideosFailedCallback)
      .Field("onAwardsVideosCloseCallback", &SDKAgent::onAwardsVideosCloseCallback)
      .Method("InitSDK", &SDKAgent::InitSDK)
      .Method("OnInitSuccess", &SDKAgent::OnInitSuccess)
      .Method("BindAccount", &SDKAgent::BindAccount)
      .Method("QuerySkuDetails", &SDKAgent::QuerySkuDetails)
      .Method("Pay", &SDKAgent::Pay)
      .Method("IabPurchaseUpdate", &SDKAgent::IabPurchaseUpdate)
      .Method("ConsumeOrder", &SDKAgent::ConsumeOrder)
      .Method("CheckAdAvailable", &SDKAgent::CheckAdAvailable)
      .Method("ShowAD", &SDKAgent::ShowAD)
      .Method("InitAd", &SDKAgent::InitAd)
      .Method("ResetADConsentInformation", &SDKAgent::ResetADConsentInformation)
      .Method("LaunchReviewFlow", &SDKAgent::LaunchReviewFlow)
      .Method("StartLevel", &SDKAgent::StartLevel)
      .Method("FinishLevel", &SDKAgent::FinishLevel)
      .Method("FailLevel", &SDKAgent::FailLevel)
      // A text (or nil) is the JSON form, a table the dictionary form.
      .Method("CustomEvent", [](SDKAgent& a, const Text& key, const Text& json) { a.CustomEvent(key, json); })
      .Method("CustomEvent", [](SDKAgent& a, const Text& key, const std::map<std::string, std::string>& lable) {
        a.CustomEvent(key, ToDict(lable));
      })
      .Method("KavrelGameInfo", [](SDKAgent& a, const Text& json) { a.KavrelGameInfo(json); })
      .Method("KavrelGameInfo", [](SDKAgent& a, const std::map<std::string, std::string>& lable) {
        a.KavrelGameInfo(ToDict(lable));
      })
      .Method("FireBaseLogEvent", &SDKAgent::FireBaseLogEvent)
      .Method("Login", &SDKAgent::Login)
      .Method("Logout", &SDKAgent::Logout)
      .Method("ShowUserCenter", &SDKAgent::ShowUserCenter)
      .Method("CallSDK", &SDKAgent::CallSDK)
      .Method("SetSDKLanguage", &SDKAgent::SetSDKLanguage)
      .Method("IabVerify", &SDKAgent::IabVerify)
      .Method("FireBaseLogPurchase", &SDKAgent::FireBaseLogPurchase)
      .Method("AFStatisticsUpdateVersion", &SDKAgent::AFStatisticsUpdateVersion)
      .Method("FaceBookLogEvent", &SDKAgent::FaceBookLogEvent);
}

// Components the scripts see no member of, nameable in templates from the start.
QUOR_COMPONENT_TYPE(DorvishMobileManger);
QUOR_COMPONENT_TYPE(DorvishMobileServicesManger);
QUOR_COMPONENT_TYPE(LogoZoom);
QUOR_COMPONENT_TYPE(ScroolTest);
QUOR_COMPONENT_TYPE(Ptest);
QUOR_COMPONENT_TYPE(AnalyticsInit);
QUOR_COMPONENT_TYPE(OrderAndroid);
QUOR_COMPONENT_TYPE(platform::AnalyticsClient);
