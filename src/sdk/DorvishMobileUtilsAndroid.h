#pragma once
// The device utilities over the publisher's Java PhoneUtils class (one
// kept class handle, made on first use). Nothing in the host calls them;
// they complete the contract.

#include "sdk/DorvishMobileUtilsBase.h"

class DorvishMobileUtilsAndroid : public DorvishMobileUtilsBase {
 public:
  static std::string _GetNetworkType();
  static std::string _GetDeviceId();
  static std::string _GetLanguage();
  static bool _HasNotchScreen();
  static std::string _GetSystemVersion();
  static std::string _GetSimOperatorByMnc();
  static std::string _GetModel();
  static void _RestartApplication();
  static void _hiedLoading();
  static void ResetForTests();
};

// The platform alias.
class DorvishMobileUtils : public DorvishMobileUtilsAndroid {};
