#include "platform/ui/MeshInputField.h"

#include "platform/ui/MeshText.h"

namespace platform {

void MeshInputField::Describe(TypeBuilder<MeshInputField>& b) {
  b.Field("m_TextComponent", &MeshInputField::textComponent_);
}

MeshInputField::MeshInputField() {
  edit_.show = [this](const std::string& t) {
    if (!IsNull(textComponent_)) textComponent_->SetText(t);
  };
}

void MeshInputField::SetTextComponent(std::shared_ptr<MeshText> t) {
  textComponent_ = std::move(t);
  if (!IsNull(textComponent_)) textComponent_->SetText(edit_.text());
}

void MeshInputField::Type(const std::string& chars) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  edit_.Type(chars);
}

void MeshInputField::Backspace() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  edit_.Backspace();
}

void MeshInputField::EndEdit() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  edit_.EndEdit();
}

void MeshInputField::CopyFrom(const Component& original, const CloneMap& map) {
  Selectable::CopyFrom(original, map);
  const auto& o = static_cast<const MeshInputField&>(original);
  edit_.characterLimit = o.edit_.characterLimit;
  edit_.Set(o.edit_.text(), false);
  if (!IsNull(textComponent_)) textComponent_->SetText(edit_.text());
}

}  // namespace platform
