#include "sdk/DorvishMobileServicesAndroid.h"

#include <memory>

#include "platform/JavaBridge.h"
#include "sdk/DorvishJavaContract.h"

namespace {
std::optional<platform::JavaClass>& PluginClass() {
  static auto* c = new std::optional<platform::JavaClass>;
  return *c;
}
const platform::JavaClass& Api() {
  DorvishMobileServicesAndroid::EnsureSetUp();
  return *PluginClass();
}
}  // namespace

void DorvishMobileServicesAndroid::EnsureSetUp() {
  if (PluginClass()) return;
  PluginClass().emplace(DorvishJava::kApiManager);
  InitManager();
}
void DorvishMobileServicesAndroid::ResetForTests() { PluginClass().reset(); }

void DorvishMobileServicesAndroid::_Serverinfo() { Api().CallStatic("Serverinfo"); }
void DorvishMobileServicesAndroid::_userLogin(const Text& id, int type, const Text& name, const Text& icon) {
  Api().CallStatic("userLogin", id, type, name, icon);
}
void DorvishMobileServicesAndroid::_userSync(const Text& archive, int archiveVersion) {
  Api().CallStatic("userSync", archive, archiveVersion);
}
void DorvishMobileServicesAndroid::_userHeartbeat() { Api().CallStatic("userHeartbeat"); }
void DorvishMobileServicesAndroid::_userResumepurchase() { Api().CallStatic("userResumepurchase"); }
void DorvishMobileServicesAndroid::_userConsume(const Text& goodsid, const Text& orderId) {
  Api().CallStatic("userConsume", goodsid, orderId);
}
void DorvishMobileServicesAndroid::_userQueryOrder(const Text& goodsid, const Text& orderId) {
  Api().CallStatic("userQueryOrder", goodsid, orderId);
}
void DorvishMobileServicesAndroid::_userUploadScore(int score, const Text& info, const Text& rankingid) {
  Api().CallStatic("userUploadScore", score, info, rankingid);
}
void DorvishMobileServicesAndroid::_userGetUserRank(const Text& rankingid) {
  Api().CallStatic("userGetUserRank", rankingid);
}
void DorvishMobileServicesAndroid::_dedeemConsume(const Text& redeemcode) {
  Api().CallStatic("dedeemConsume", redeemcode, Text());
}
void DorvishMobileServicesAndroid::_redeemConsume(const Text& redeemCode, const Text& channel) {
  Api().CallStatic("redeemConsume", redeemCode, channel);
}
void DorvishMobileServicesAndroid::_redeemUserConsume(const Text& redeemCode, const Text& channel,
                                                      const Text& clientId) {
  Api().CallStatic("redeemUserConsume", redeemCode, channel, clientId);
}
void DorvishMobileServicesAndroid::_channelPayGetAppVersion(int channel) {
  Api().CallStatic("channelPayGetAppVersion", std::to_string(channel));
}
void DorvishMobileServicesAndroid::_channelPayOrder(int channel, const Text& goodsid) {
  Api().CallStatic("channelPayOrder", channel, goodsid);
}
void DorvishMobileServicesAndroid::_getActivitiesWithChannel(const Text& channel, const Text& language) {
  Api().CallStatic("getActivitiesWithChannel", channel, language);
}
void DorvishMobileServicesAndroid::_getGameAnoncementsWithChannel(const Text& channel, const Text& version,
                                                                  const Text& language) {
  Api().CallStatic("gameAnoncementsWithChannel", channel, version, language);
}
void DorvishMobileServicesAndroid::_configSync(const Text& appVer, int lastVer) {
  Api().CallStatic("configSync", appVer, lastVer);
}
void DorvishMobileServicesAndroid::_FeedBackSubmit(const Text& msg, const Text& connect, const Text& docInfo) {
  Api().CallStatic("feedbackSubmit", msg, connect, docInfo);
}
void DorvishMobileServicesAndroid::_PayValidate(const Text& payToken, const Text& gporderId, const Text& sku,
                                                const Text& price, int skuType, const Text& actId) {
  Api().CallStatic("googleValidate", payToken, gporderId, sku, price, skuType, actId);
}
void DorvishMobileServicesAndroid::_GameInfoUpload(const TextDict& lable) {
  Api().CallStatic("gameInfoUpload", DorvishPayload::WriteObject(lable));
}
