#include "platform/ui/Toggle.h"

namespace platform {

void Toggle::Describe(TypeBuilder<Toggle>& b) { b.Field("m_IsOn", &Toggle::isOn_); }

void Toggle::Set(bool v, bool notify) {
  if (v == isOn_) return;
  isOn_ = v;
  if (notify) onValueChanged_.Invoke(isOn_);
}

void Toggle::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != 0) return;
  Press();
}

void Toggle::CopyFrom(const Component& original, const CloneMap& map) {
  Selectable::CopyFrom(original, map);
  isOn_ = static_cast<const Toggle&>(original).isOn_;
}

}  // namespace platform
