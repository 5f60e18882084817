#pragma once
// The one object through which scripts reach ads, purchases, sign-in and
// analytics. Calls go to the SDK bridge (DorvishMobile); answers come back
// as hub events, each turned into a mission (the callback the field held
// when the answer came, and a text) that runs in the next frame's update on
// the main thread, never inside the bridge or the hub.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/SingletonMono.h"
#include "platform/Delegate.h"
#include "sdk/PayloadJson.h"

class DorvishMobileManger;

// A script callback: called with no argument or with one text (null is one
// nil). Both delegates come from the same script function.
struct SdkCallback {
  platform::Delegate<void()> none;
  platform::Delegate<void(std::optional<std::string>)> one;
  explicit operator bool() const { return static_cast<bool>(none) || static_cast<bool>(one); }
};

class SDKAgent : public SingletonMono<SDKAgent> {
  QUOR_OBJECT(SDKAgent, "SDKAgent", SingletonMono<SDKAgent>)
 public:
  using Text = std::optional<std::string>;
  using TextDict = DorvishPayload::TextDict;

  bool initialized = false;
  bool firebase_initialized = false;
  std::string skuType = "inapp";

  SdkCallback onInitSuccess, onInitFail, onLoginFail, onLoginCancel, onLogoutSuccess, onBindAccountSuccess,
      onBindAccountFail, onLoginSuccess, onIABQuerySkuDetailsSuccess, onIABQuerySkuDetailsFail, onIABPurchaseCallback,
      onIABPurchaseFailedCallback, onIABPurchaseValidateCallback, onIABQueryPurchaseCallback,
      onIABPurchaseResultCallback, onIABPurchaseConsumeResponse, onAwardsVideoGetCallback,
      onAwardsVideosClickCallback, onAwardsVideosFailedCallback, onAwardsVideosCloseCallback;

  void InitSDK();
  void OnInitSuccess();
  // Raises a null-reference error without the settings asset; nothing is sent.
  void BindAccount();
  // A nil list or an id given twice raises an error; nothing is sent.
  void QuerySkuDetails(const std::optional<std::vector<std::string>>& product_ids);
  void Pay(const Text& productId, int server_id, const Text& notify_url, const Text& extra, const Text& order_id);
  void IabPurchaseUpdate();
  void ConsumeOrder(const Text& productId);
  bool CheckAdAvailable();
  bool ShowAD();
  void InitAd(bool enable);
  void ResetADConsentInformation();
  void LaunchReviewFlow();
  void StartLevel(const Text& levelName);
  void FinishLevel(const Text& levelName);
  void FailLevel(const Text& levelName);
  void CustomEvent(const Text& key, const Text& json);
  void CustomEvent(const Text& key, const TextDict& lable);
  void KavrelGameInfo(const Text& json);
  void KavrelGameInfo(const TextDict& lable);

  // Accepted and ignored.
  void FireBaseLogEvent(const std::string& /*evn*/, const std::string& /*name*/, const std::string& /*arg*/) {}
  void Login() {}
  void Logout() {}
  void ShowUserCenter() {}
  void CallSDK(const Text&, const Text&) {}
  void SetSDKLanguage(const Text&) {}
  void IabVerify(const Text&, int, int, const Text&, int, int, const Text&, const Text&, const Text&) {}
  void FireBaseLogPurchase(const Text&, const Text&, float, bool) {}
  void AFStatisticsUpdateVersion(const std::string& /*old_version*/, const std::string& /*new_version*/) {}
  void FaceBookLogEvent(const Text&, const Text&, const Text&, const Text&, const Text&, const Text&, const Text&,
                        const Text&, const Text&) {}

  // The JSON object's members as text (see DorvishPayload::ToTextDict).
  static TextDict DeserializeToDict(const Text& json);

  // Missions waiting for the next pass (tests).
  size_t PendingMissions() const { return mission_list.size(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  struct Mission {
    SdkCallback fn;
    Text text;
  };
  void Queue(const SdkCallback& fn, Text text);
  void Subscribe(DorvishMobileManger& hub);
  void RunMissions();

  std::vector<Mission> mission_list;
  std::weak_ptr<DorvishMobileManger> subscribedHub_;
};
