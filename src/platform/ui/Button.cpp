#include "platform/ui/Button.h"

namespace platform {

void Button::Describe(TypeBuilder<Button>&) {}

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick_.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != 0) return;
  Press();
}

void Button::OnSubmit(BaseEventData&) { Press(); }

}  // namespace platform
