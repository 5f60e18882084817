#pragma once
// The services bridge where no Java SDK exists. The services' own HTTP API
// would need the provider's signing credentials, which the host does not
// hold: the operations accept their arguments and do nothing. GETJsonString
// is the answer text such a client would hand to the hub.

#include <optional>
#include <string>

#include "sdk/DorvishMobileServicesBase.h"
#include "sdk/PayloadJson.h"

class DorvishMobileServicesEditor : public DorvishMobileServicesBase {
 public:
  using Text = std::optional<std::string>;
  using TextDict = DorvishPayload::TextDict;

  static void _Serverinfo() {}
  static void _userLogin(const Text&, int, const Text&, const Text&) {}
  static void _userSync(const Text&, int) {}
  static void _userHeartbeat() {}
  static void _userResumepurchase() {}
  static void _userConsume(const Text&, const Text&) {}
  static void _userQueryOrder(const Text&, const Text&) {}
  static void _userUploadScore(int, const Text&, const Text&) {}
  static void _userGetUserRank(const Text&) {}
  static void _dedeemConsume(const Text&) {}
  static void _redeemConsume(const Text&, const Text&) {}
  static void _redeemUserConsume(const Text&, const Text&, const Text&) {}
  static void _channelPayGetAppVersion(int) {}
  static void _channelPayOrder(int, const Text&) {}
  static void _getActivitiesWithChannel(const Text&, const Text&) {}
  static void _getGameAnoncementsWithChannel(const Text&, const Text&, const Text&) {}
  static void _configSync(const Text&, int) {}
  static void _FeedBackSubmit(const Text&, const Text&, const Text&) {}
  static void _PayValidate(const Text&, const Text&, const Text&, const Text&, int, const Text&) {}
  static void _GameInfoUpload(const TextDict&) {}
  static void _userOrder(const Text&, const Text&) {}
  static void _PayrecordSubmit() {}

  // {"code": code, "data": data}, with the client's 1 written as 200 and
  // 2 as 4000 (other codes unchanged); logged redacted, as answers carry
  // player data.
  static std::string GETJsonString(int code, const Text& data);
  static int AnswerCode(int code) { return code == 1 ? 200 : code == 2 ? 4000 : code; }
};
