#include "core/utils/SystemExtend.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(SystemExtend) {
  Class<SystemExtend>("SystemExtend")
      .Static("ToByte", &SystemExtend::ToByte)
      .Static("ToInt32", &SystemExtend::ToInt32)
      .Static("ToInt64", &SystemExtend::ToInt64)
      .Static("ToFloat", &SystemExtend::ToFloat)
      .Static("GetFileRelativePath", &SystemExtend::GetFileRelativePath)
      .Static("GetDirRelativePath", &SystemExtend::GetDirRelativePath)
      .Static("GetRelativePath", &SystemExtend::GetRelativePath)
      .Static("Connect", &SystemExtend::Connect)
      // Null, or an engine object that has been destroyed; any other value is not null.
      .Static("IsNull",
              [](const platform::lua::LuaValue& v) {
                const auto* o = v.If<std::shared_ptr<platform::Object>>();
                return v.IsNil() || (o && SystemExtend::IsNull(*o));
              });
}
