#pragma once
// The platform alias of the services bridge: the Android bridge on the
// Android player, the substitute (no effect) in editor and headless runs.

#include <utility>

#include "sdk/DorvishMobile.h"
#include "sdk/DorvishMobileServicesAndroid.h"
#include "sdk/DorvishMobileServicesEditor.h"

#define QUOR_SERVICES_ALIAS(op)                                                            \
  template <class... A>                                                                    \
  static void op(A&&... a) {                                                               \
    if (DorvishMobile::OnAndroidPlayer()) return DorvishMobileServicesAndroid::op(std::forward<A>(a)...); \
    DorvishMobileServicesEditor::InitManager();                                            \
    DorvishMobileServicesEditor::op(std::forward<A>(a)...);                                \
  }

class DorvishMobileServices : public DorvishMobileServicesAndroid {
 public:
  QUOR_SERVICES_ALIAS(_Serverinfo)
  QUOR_SERVICES_ALIAS(_userLogin)
  QUOR_SERVICES_ALIAS(_userSync)
  QUOR_SERVICES_ALIAS(_userHeartbeat)
  QUOR_SERVICES_ALIAS(_userResumepurchase)
  QUOR_SERVICES_ALIAS(_userConsume)
  QUOR_SERVICES_ALIAS(_userQueryOrder)
  QUOR_SERVICES_ALIAS(_userUploadScore)
  QUOR_SERVICES_ALIAS(_userGetUserRank)
  QUOR_SERVICES_ALIAS(_dedeemConsume)
  QUOR_SERVICES_ALIAS(_redeemConsume)
  QUOR_SERVICES_ALIAS(_redeemUserConsume)
  QUOR_SERVICES_ALIAS(_channelPayGetAppVersion)
  QUOR_SERVICES_ALIAS(_channelPayOrder)
  QUOR_SERVICES_ALIAS(_getActivitiesWithChannel)
  QUOR_SERVICES_ALIAS(_getGameAnoncementsWithChannel)
  QUOR_SERVICES_ALIAS(_configSync)
  QUOR_SERVICES_ALIAS(_FeedBackSubmit)
  QUOR_SERVICES_ALIAS(_PayValidate)
  static void _GameInfoUpload(const TextDict& lable) {
    if (DorvishMobile::OnAndroidPlayer()) return DorvishMobileServicesAndroid::_GameInfoUpload(lable);
    DorvishMobileServicesEditor::InitManager();
    DorvishMobileServicesEditor::_GameInfoUpload(lable);
  }
};

#undef QUOR_SERVICES_ALIAS
