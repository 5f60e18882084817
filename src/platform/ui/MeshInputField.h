#pragma once
// The text-mesh renderer's one-line text entry, beside (not a kind of) the
// standard input field. Setting text raises onValueChanged once per real
// change; typing raises it after every character; EndEdit raises onEndEdit.
// The text shows in textComponent when one is set.

#include <memory>
#include <string>

#include "platform/ui/Selectable.h"
#include "platform/ui/TextEditBuffer.h"

namespace platform {

class MeshText;

class MeshInputField : public Selectable {
  QUOR_OBJECT(platform::MeshInputField, "TextMesh.MeshInputField", Selectable)
 public:
  static void Describe(TypeBuilder<MeshInputField>& b);
  MeshInputField();

  const std::string& text() const { return edit_.text(); }
  void SetText(const std::string& t) { edit_.Set(t, true); }
  void SetTextWithoutNotify(const std::string& t) { edit_.Set(t, false); }
  int characterLimit() const { return edit_.characterLimit; }
  void SetCharacterLimit(int n) { edit_.characterLimit = n; }
  UIEvent<std::string>& onValueChanged() { return edit_.onValueChanged; }
  UIEvent<std::string>& onEndEdit() { return edit_.onEndEdit; }

  const std::shared_ptr<MeshText>& textComponent() const { return textComponent_; }
  void SetTextComponent(std::shared_ptr<MeshText> t);

  // User actions, ignored while not interactable or inactive.
  void Type(const std::string& chars);
  void Backspace();
  void EndEdit();

  void CopyFrom(const Component& original, const CloneMap& map) override;

 private:
  TextEditBuffer edit_;
  std::shared_ptr<MeshText> textComponent_;
};

}  // namespace platform
