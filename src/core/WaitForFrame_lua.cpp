#include "core/WaitForFrame.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(OskrelWaitForFrame) {
  using Oskrel::WaitForFrame;
  Class<WaitForFrame>("Oskrel.WaitForFrame")
      .Base<platform::IRoutine>()
      .Constructor<int>()
      .Property("Current", [](const WaitForFrame&) { return platform::lua::LuaValue(); })  // always nil
      .Method("Reset", &WaitForFrame::Reset);
}
