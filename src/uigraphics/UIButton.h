#pragma once
// A button that tints several graphics in its state transitions and reports
// when it becomes interactable or stops being so.

#include <memory>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIEvent.h"

class UIButton : public platform::Button {
  QUOR_OBJECT(UIButton, "UIButton", platform::Button)
 public:
  static void Describe(platform::TypeBuilder<UIButton>& b);

  // The last state transitioned to.
  SelectionState selectionState = SelectionState::Normal;
  std::vector<std::shared_ptr<platform::Graphic>> targetGraphics;
  platform::UIEvent<bool>& onInteractableChanged() { return onInteractableChanged_; }

 protected:
  void DoStateTransition(SelectionState state, bool instant) override;

 private:
  platform::UIEvent<bool> onInteractableChanged_;
};
