#pragma once
// The services bridge to the publisher's Android SDK: one static Java call
// per operation on the services class, none passing the activity, none
// with a result. The answers come back as messages to the services hub
// (DorvishMobileServicesManger). Java failures reach the caller as
// platform::JavaException: the bridge catches nothing.

#include <optional>
#include <string>

#include "sdk/DorvishMobileServicesBase.h"
#include "sdk/PayloadJson.h"

class DorvishMobileServicesAndroid : public DorvishMobileServicesBase {
 public:
  using Text = std::optional<std::string>;
  using TextDict = DorvishPayload::TextDict;

  static void _Serverinfo();
  static void _userLogin(const Text& id, int type, const Text& name, const Text& icon);
  static void _userSync(const Text& archive, int archiveVersion);
  static void _userHeartbeat();
  static void _userResumepurchase();
  static void _userConsume(const Text& goodsid, const Text& orderId);
  static void _userQueryOrder(const Text& goodsid, const Text& orderId);
  static void _userUploadScore(int score, const Text& info, const Text& rankingid);
  static void _userGetUserRank(const Text& rankingid);
  static void _dedeemConsume(const Text& redeemcode);
  static void _redeemConsume(const Text& redeemCode, const Text& channel);
  static void _redeemUserConsume(const Text& redeemCode, const Text& channel, const Text& clientId);
  static void _channelPayGetAppVersion(int channel);
  static void _channelPayOrder(int channel, const Text& goodsid);
  static void _getActivitiesWithChannel(const Text& channel, const Text& language);
  static void _getGameAnoncementsWithChannel(const Text& channel, const Text& version, const Text& language);
  static void _configSync(const Text& appVer, int lastVer);
  static void _FeedBackSubmit(const Text& msg, const Text& connect, const Text& docInfo);
  static void _PayValidate(const Text& payToken, const Text& gporderId, const Text& sku, const Text& price,
                           int skuType, const Text& actId);
  static void _GameInfoUpload(const TextDict& lable);

  // The class set-up (the services class handle, then the hub object), run
  // by every operation until it succeeds once.
  static void EnsureSetUp();
  static void ResetForTests();
};
