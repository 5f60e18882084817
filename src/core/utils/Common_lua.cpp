#include "core/utils/Common.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(QuorUtilsCommon) {
  using Quor::Utils::Common;
  Class<Common>("Quor.Utils.Common")
      .Static("GetTimestamp", &Common::GetTimestamp)
      .Static("GetBaseVersion", &Common::GetBaseVersion)
      .Static("GetRelativePath", &Common::GetRelativePath);
}
