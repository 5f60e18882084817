#include "platform/lua/LuaBind.h"
#include "uigraphics/HollowOutMask.h"

QUOR_LUA_BINDING(QuorHollowOutMask) {
  using Quor::HollowOutMask;
  Class<HollowOutMask>("Quor.HollowOutMask")
      .Property("Target", &HollowOutMask::Target, &HollowOutMask::SetTargetProperty)
      .Property("PosOffset", &HollowOutMask::PosOffset)
      .Method("SetTarget", &HollowOutMask::SetTarget);
}
