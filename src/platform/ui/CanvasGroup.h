#pragma once
// Alpha and input switches over a subtree.

#include "platform/ComponentRegistry.h"
#include "platform/Component.h"

namespace platform {

class CanvasGroup : public Component {
  QUOR_OBJECT(platform::CanvasGroup, "Engine.CanvasGroup", Component)
 public:
  static void Describe(TypeBuilder<CanvasGroup>& b);
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Groups from the object up: every one (up to an ignoring group) must
  // allow, else false.
  static bool AllowsRaycasts(const GameObject& go);
  static bool AllowsInteraction(const GameObject& go);
};

}  // namespace platform
