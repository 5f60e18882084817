#pragma once
// The text-mesh renderer's one-line text entry, beside (not a kind of) the
// standard input field: the same entry, its text shown in a mesh text.

#include "platform/ui/TextEntryField.h"

namespace platform {

class MeshText;

extern template class TextEntryField<MeshText>;

class MeshInputField : public TextEntryField<MeshText> {
  QUOR_OBJECT(platform::MeshInputField, "TextMesh.MeshInputField", Selectable)
 public:
  static void Describe(TypeBuilder<MeshInputField>& b);
};

}  // namespace platform
