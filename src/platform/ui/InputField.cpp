#include "platform/ui/InputField.h"

#include "platform/ui/Text.h"

namespace platform {

template class TextEntryField<Text>;

void InputField::Describe(TypeBuilder<InputField>& b) {
  b.Field("m_TextComponent", &InputField::textComponent_);
}

}  // namespace platform
