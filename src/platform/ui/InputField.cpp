#include "platform/ui/InputField.h"

#include "platform/ui/Text.h"

namespace platform {

void InputField::Describe(TypeBuilder<InputField>& b) {
  b.Field("m_TextComponent", &InputField::textComponent_);
}

InputField::InputField() {
  edit_.show = [this](const std::string& t) {
    if (!IsNull(textComponent_)) textComponent_->SetText(t);
  };
}

void InputField::SetTextComponent(std::shared_ptr<Text> t) {
  textComponent_ = std::move(t);
  if (!IsNull(textComponent_)) textComponent_->SetText(edit_.text());
}

void InputField::Type(const std::string& chars) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  edit_.Type(chars);
}

void InputField::Backspace() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  edit_.Backspace();
}

void InputField::EndEdit() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  edit_.EndEdit();
}

void InputField::CopyFrom(const Component& original, const CloneMap& map) {
  Selectable::CopyFrom(original, map);
  const auto& o = static_cast<const InputField&>(original);
  edit_.characterLimit = o.edit_.characterLimit;
  edit_.Set(o.edit_.text(), false);
  if (!IsNull(textComponent_)) textComponent_->SetText(edit_.text());
}

}  // namespace platform
