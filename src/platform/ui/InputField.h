#pragma once
// A one-line text entry whose text shows in a standard text component.

#include "platform/ui/TextEntryField.h"

namespace platform {

class Text;

extern template class TextEntryField<Text>;

class InputField : public TextEntryField<Text> {
  QUOR_OBJECT(platform::InputField, "Engine.UI.InputField", Selectable)
 public:
  static void Describe(TypeBuilder<InputField>& b);
};

}  // namespace platform
