#include "sdk/DorvishMobileUtilsAndroid.h"

#include <optional>

#include "platform/JavaBridge.h"
#include "sdk/DorvishJavaContract.h"

namespace {
std::optional<platform::JavaClass>& Handle() {
  static auto* h = new std::optional<platform::JavaClass>;
  return *h;
}
const platform::JavaClass& PhoneUtilsClass() {
  DorvishJava::Register();
  if (!Handle()) Handle().emplace(DorvishJava::kPhoneUtils);
  return *Handle();
}
}  // namespace

std::string DorvishMobileUtilsAndroid::_GetNetworkType() {
  return PhoneUtilsClass().CallStatic<std::string>("getNetworkType");
}
std::string DorvishMobileUtilsAndroid::_GetDeviceId() {
  return PhoneUtilsClass().CallStatic<std::string>("getMd5Id", platform::CurrentActivity());
}
std::string DorvishMobileUtilsAndroid::_GetLanguage() {
  DorvishJava::Register();
  return platform::JavaClass(DorvishJava::kPhoneUtils).CallStatic<std::string>("getLanguage", platform::CurrentActivity());
}
bool DorvishMobileUtilsAndroid::_HasNotchScreen() { return PhoneUtilsClass().CallStatic<bool>("hasNotchScreen"); }
std::string DorvishMobileUtilsAndroid::_GetSystemVersion() {
  return PhoneUtilsClass().CallStatic<std::string>("getSDKVersionName");
}
std::string DorvishMobileUtilsAndroid::_GetSimOperatorByMnc() {
  return PhoneUtilsClass().CallStatic<std::string>("getSimOperatorByMnc");
}
std::string DorvishMobileUtilsAndroid::_GetModel() { return PhoneUtilsClass().CallStatic<std::string>("getModel"); }
void DorvishMobileUtilsAndroid::_RestartApplication() {
  PhoneUtilsClass().CallStatic("restartApplication", platform::CurrentActivity());
}
void DorvishMobileUtilsAndroid::_hiedLoading() {
  platform::JavaObjectRef(platform::CurrentActivity()).Call("hideLoading");
}
void DorvishMobileUtilsAndroid::ResetForTests() { Handle().reset(); }
