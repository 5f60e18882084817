#include "platform/lua/LuaBind.h"
#include "resource/AndroidAssetPlugin.h"

QUOR_LUA_BINDING(AndroidAssetPlugin) {
  Class<AndroidAssetPlugin>("AndroidAssetPlugin")
      .Static("IsAssetExists", &AndroidAssetPlugin::IsAssetExists)
      .Static("GetAssetString", &AndroidAssetPlugin::GetAssetString)
      .Static("GetAssetBytes", &AndroidAssetPlugin::GetAssetBytes)
      .Static("ErrorNotSupport", [] { AndroidAssetPlugin::ErrorNotSupport(); });
}
