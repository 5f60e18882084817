#include "platform/RectTransform.h"
#include "platform/lua/LuaBind.h"
#include "platform/ui/ScrollRect.h"
#include "uikit/ScrollToChild.h"

QUOR_LUA_BINDING(OskrelScrollToChild) {
  using Oskrel::ScrollToChild;
  Class<ScrollToChild>("Oskrel.ScrollToChild")
      .Field("ScrollRect", &ScrollToChild::ScrollRect)
      .Field("Duration", &ScrollToChild::Duration)
      .Field("ignoreTimeScale", &ScrollToChild::ignoreTimeScale)
      .Property("Child", &ScrollToChild::Child, &ScrollToChild::SetChild)
      .Method("ScrollToCenter", &ScrollToChild::ScrollToCenter);
}
