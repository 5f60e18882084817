#include "platform/ui/MeshInputField.h"

#include "platform/ui/MeshText.h"

namespace platform {

template class TextEntryField<MeshText>;

void MeshInputField::Describe(TypeBuilder<MeshInputField>& b) {
  b.Field("m_TextComponent", &MeshInputField::textComponent_);
}

}  // namespace platform
