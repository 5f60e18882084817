#include "platform/lua/LuaBind.h"
#include "platform/ui/Canvas.h"
#include "uikit/UIFollowTarget.h"

QUOR_LUA_BINDING(FendoUIFollowTarget) {
  using Fendo::UIFollowTarget;
  Class<UIFollowTarget>("Fendo.UIFollowTarget")
      .Field("target", &UIFollowTarget::target)
      .Field("adjustPos", &UIFollowTarget::adjustPos)
      .Field("adjustModelPos", &UIFollowTarget::adjustModelPos)
      .Field("canvasValue", &UIFollowTarget::canvasValue)
      .Field("limitInScreen", &UIFollowTarget::limitInScreen)
      .Field("mainCameraValue", &UIFollowTarget::mainCameraValue)
      .Method("Follow", &UIFollowTarget::Follow);
}
