#pragma once
// Lets the pointer reach the graphics of a canvas. On a plain object below a
// canvas it is a gate: disabled, it blocks pointer delivery to its subtree.

#include "platform/ComponentRegistry.h"
#include "platform/ui/BaseRaycaster.h"

namespace platform {

class GraphicRaycaster : public BaseRaycaster {
  QUOR_OBJECT(platform::GraphicRaycaster, "Engine.UI.GraphicRaycaster", BaseRaycaster)
 public:
  static void Describe(TypeBuilder<GraphicRaycaster>& b);
  bool ignoreReversedGraphics = true;
};

}  // namespace platform
