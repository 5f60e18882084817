#include "input/UIGestureDetection.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(QuorUIGestureDetection) {
  using Quor::UIGestureDetection;
  Class<UIGestureDetection>("Quor.UIGestureDetection")
      .Field("inversion", &UIGestureDetection::inversion)
      .Field("autoEnable", &UIGestureDetection::autoEnable)
      .Method("UIDetection", &UIGestureDetection::UIDetection);
}
