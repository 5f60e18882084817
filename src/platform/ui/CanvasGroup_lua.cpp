#include "platform/lua/LuaBind.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/BaseRaycaster.h"
#include "platform/ui/GraphicRaycaster.h"

QUOR_COMPONENT_TYPE(platform::BaseRaycaster);

QUOR_LUA_BINDING(EngineCanvasGroup) {
  using platform::CanvasGroup;
  Class<CanvasGroup>("Engine.CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  Class<platform::GraphicRaycaster>("Engine.UI.GraphicRaycaster")
      .Field("ignoreReversedGraphics", &platform::GraphicRaycaster::ignoreReversedGraphics);
}
