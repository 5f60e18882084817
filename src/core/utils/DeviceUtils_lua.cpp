#include "core/utils/DeviceUtils.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(QuorUtilsDeviceUtils) {
  using Quor::Utils::DeviceUtils;
  Class<DeviceUtils>("Quor.Utils.DeviceUtils")
      .Static("GetLocalLanguage", &DeviceUtils::GetLocalLanguage)
      .Static("GetLanguageCode", &DeviceUtils::GetLanguageCode)
      .Static("GetLocalSimplificationCode", &DeviceUtils::GetLocalSimplificationCode)
      .Static("GetCountry", &DeviceUtils::GetCountry)
      .Static("GetUdid", &DeviceUtils::GetUdid)
      .Static("GetDeviceId", &DeviceUtils::GetDeviceId)
      .Static("IsEditor", &DeviceUtils::IsEditor)
      .Static("IsAndroid", &DeviceUtils::IsAndroid)
      .Static("IsWin", &DeviceUtils::IsWin)
      .Static("IsIos", &DeviceUtils::IsIos)
      .Static("IsEditorMode", &DeviceUtils::IsEditorMode)
      .Static("GetPlatformStr", &DeviceUtils::GetPlatformStr)
      .Static("GetDevice", &DeviceUtils::GetDevice)
      .Static("GetDeviceOS", &DeviceUtils::GetDeviceOS)
      .Static("GetDeviceMemory", &DeviceUtils::GetDeviceMemory)
      .Static("GetSystemInfoProcessorFrequency", &DeviceUtils::GetSystemInfoProcessorFrequency)
      .Static("GetProcessorCount", &DeviceUtils::GetProcessorCount)
      .Static("GetGraphicsDeviceName", &DeviceUtils::GetGraphicsDeviceName)
      .Static("GetDeviceAdId", &DeviceUtils::GetDeviceAdId)
      .Static("GetLocalIP", &DeviceUtils::GetLocalIP);
}
