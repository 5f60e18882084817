#include "core/utils/GraphicUtils.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(QuorUtilsGraphicUtils) {
  using Quor::Utils::GraphicUtils;
  Class<GraphicUtils>("Quor.Utils.GraphicUtils")
      .Static("IsSupportTextrueFormat", &GraphicUtils::IsSupportTextrueFormat)
      .Static("IsSupportTextrueFormatASTC", &GraphicUtils::IsSupportTextrueFormatASTC)
      .Static("IsSupportGPUInstancing", &GraphicUtils::IsSupportGPUInstancing);
}
