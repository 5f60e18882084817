#pragma once
// Device utilities of the publisher SDK, with neutral answers where there
// is no Java side.

#include <string>

class DorvishMobileUtilsBase {
 public:
  static std::string _GetNetworkType() { return ""; }
  static std::string _GetDeviceId() { return ""; }
  static std::string _GetLanguage() { return ""; }
  static bool _HasNotchScreen() { return false; }
  static std::string _GetSystemVersion() { return ""; }
  static std::string _GetSimOperatorByMnc() { return ""; }
  static std::string _GetModel() { return ""; }
  static void _RestartApplication() {}
  static void _hiedLoading() {}
};
