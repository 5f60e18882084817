#pragma once
// A one-line text entry. Setting text raises onValueChanged once per real
// change; typing raises it after every character; EndEdit raises onEndEdit.
// The text shows in textComponent when one is set.

#include <memory>
#include <string>

#include "platform/ui/Selectable.h"
#include "platform/ui/TextEditBuffer.h"

namespace platform {

class Text;

class InputField : public Selectable {
  QUOR_OBJECT(platform::InputField, "Engine.UI.InputField", Selectable)
 public:
  static void Describe(TypeBuilder<InputField>& b);
  InputField();

  const std::string& text() const { return edit_.text(); }
  void SetText(const std::string& t) { edit_.Set(t, true); }
  void SetTextWithoutNotify(const std::string& t) { edit_.Set(t, false); }
  int characterLimit() const { return edit_.characterLimit; }
  void SetCharacterLimit(int n) { edit_.characterLimit = n; }
  UIEvent<std::string>& onValueChanged() { return edit_.onValueChanged; }
  UIEvent<std::string>& onEndEdit() { return edit_.onEndEdit; }

  const std::shared_ptr<Text>& textComponent() const { return textComponent_; }
  void SetTextComponent(std::shared_ptr<Text> t);

  // User actions, ignored while not interactable or inactive.
  void Type(const std::string& chars);
  void Backspace();
  void EndEdit();

  void CopyFrom(const Component& original, const CloneMap& map) override;

 private:
  TextEditBuffer edit_;
  std::shared_ptr<Text> textComponent_;
};

}  // namespace platform
