#include "devtools/FPS.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(QuorUtilsFPS) {
  using Quor::Utils::FPS;
  Class<FPS>("Quor.Utils.FPS")
      .StaticProperty("Inst", [] { return FPS::Inst(); })
      .StaticField("destroyed", &FPS::destroyed)
      .Field("maximum", &FPS::maximum)
      .Field("minimum", &FPS::minimum)
      .Field("avg", &FPS::avg)
      .Method("Clear", &FPS::Clear);
}
