#include "platform/lua/LuaBind.h"
#include "uigraphics/HollowCircleMask.h"

QUOR_LUA_BINDING(QuorHollowCircleMask) {
  using Quor::HollowCircleMask;
  Class<HollowCircleMask>("Quor.HollowCircleMask")
      .Property("Target", &HollowCircleMask::Target, &HollowCircleMask::SetTarget)
      .Field("Radius", &HollowCircleMask::Radius)
      .Field("TriangleNum", &HollowCircleMask::TriangleNum)
      .Field("realtimeRefresh", &HollowCircleMask::realtimeRefresh)
      .Field("ShowHollowOut", &HollowCircleMask::ShowHollowOut);
}
