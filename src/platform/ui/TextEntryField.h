#pragma once
// The one-line text entry written once for both input fields, which differ
// only in the kind of text component that shows the text. Setting text raises
// onValueChanged once per real change; typing raises it after every
// character; EndEdit raises onEndEdit. The text shows in textComponent when
// one is set.
//
// Each field names its own runtime type (QUOR_OBJECT with Selectable as the
// base) and instantiates this template in its source, where its text
// component's type is complete.

#include <memory>
#include <string>

#include "platform/ui/Selectable.h"
#include "platform/ui/TextEditBuffer.h"

namespace platform {

template <class TextT>
class TextEntryField : public Selectable {
 public:
  TextEntryField();

  const std::string& text() const { return edit_.text(); }
  void SetText(const std::string& t) { edit_.Set(t, true); }
  void SetTextWithoutNotify(const std::string& t) { edit_.Set(t, false); }
  int characterLimit() const { return edit_.characterLimit; }
  void SetCharacterLimit(int n) { edit_.characterLimit = n; }
  UIEvent<std::string>& onValueChanged() { return edit_.onValueChanged; }
  UIEvent<std::string>& onEndEdit() { return edit_.onEndEdit; }

  const std::shared_ptr<TextT>& textComponent() const { return textComponent_; }
  void SetTextComponent(std::shared_ptr<TextT> t);

  // User actions, ignored while not interactable or inactive.
  void Type(const std::string& chars);
  void Backspace();
  void EndEdit();

  void CopyFrom(const Component& original, const CloneMap& map) override;

 protected:
  TextEditBuffer edit_;
  std::shared_ptr<TextT> textComponent_;

 private:
  bool Accepts() const { return isActiveAndEnabled() && IsInteractable(); }
  void Show() {
    if (!IsNull(textComponent_)) textComponent_->SetText(edit_.text());
  }
};

template <class TextT>
TextEntryField<TextT>::TextEntryField() {
  edit_.show = [this](const std::string& t) {
    if (!IsNull(textComponent_)) textComponent_->SetText(t);
  };
}

template <class TextT>
void TextEntryField<TextT>::SetTextComponent(std::shared_ptr<TextT> t) {
  textComponent_ = std::move(t);
  Show();
}

template <class TextT>
void TextEntryField<TextT>::Type(const std::string& chars) {
  if (Accepts()) edit_.Type(chars);
}

template <class TextT>
void TextEntryField<TextT>::Backspace() {
  if (Accepts()) edit_.Backspace();
}

template <class TextT>
void TextEntryField<TextT>::EndEdit() {
  if (Accepts()) edit_.EndEdit();
}

template <class TextT>
void TextEntryField<TextT>::CopyFrom(const Component& original, const CloneMap& map) {
  Selectable::CopyFrom(original, map);
  const auto& o = static_cast<const TextEntryField&>(original);
  edit_.characterLimit = o.edit_.characterLimit;
  edit_.Set(o.edit_.text(), false);
  Show();
}

}  // namespace platform
