#include "platform/lua/LuaBind.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Layout.h"

QUOR_LUA_BINDING(EngineUILayout) {
  using namespace platform;
  Class<LayoutElement>("Engine.UI.LayoutElement")
      .Property("minWidth", &LayoutElement::minWidth, &LayoutElement::SetMinWidth)
      .Property("minHeight", &LayoutElement::minHeight, &LayoutElement::SetMinHeight)
      .Property("preferredWidth", &LayoutElement::preferredWidth, &LayoutElement::SetPreferredWidth)
      .Property("preferredHeight", &LayoutElement::preferredHeight, &LayoutElement::SetPreferredHeight)
      .Property("flexibleWidth", &LayoutElement::flexibleWidth, &LayoutElement::SetFlexibleWidth)
      .Property("flexibleHeight", &LayoutElement::flexibleHeight, &LayoutElement::SetFlexibleHeight);
  Class<ContentSizeFitter>("Engine.UI.ContentSizeFitter")
      .Method("SetLayoutHorizontal", &ContentSizeFitter::SetLayoutHorizontal)
      .Method("SetLayoutVertical", &ContentSizeFitter::SetLayoutVertical);
  Class<GridLayoutGroup>("Engine.UI.GridLayoutGroup")
      .Property("cellSize", &GridLayoutGroup::cellSize, &GridLayoutGroup::SetCellSize)
      .Property("spacing", &GridLayoutGroup::spacing, &GridLayoutGroup::SetSpacing);
  Class<LayoutRebuilder>("Engine.UI.LayoutRebuilder")
      .Static("ForceRebuildLayoutImmediate", &LayoutRebuilder::ForceRebuildLayoutImmediate)
      .Static("MarkLayoutForRebuild", &LayoutRebuilder::MarkLayoutForRebuild);
}
