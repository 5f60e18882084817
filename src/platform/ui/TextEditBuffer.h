#pragma once
// The editing state the two input fields share: the text, its character
// limit, and the events. Setting the text raises onValueChanged once per
// real change; typing raises it after every character that changed it.

#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/UIEvent.h"

namespace platform {

class TextEditBuffer {
 public:
  const std::string& text() const { return text_; }
  // The limit cut applied; false when nothing changed.
  bool Set(std::string_view t, bool notify);
  // Appends one character at a time (code points; a stray byte counts as
  // one) up to the limit, raising onValueChanged after each.
  void Type(std::string_view chars);
  // Drops the last character.
  void Backspace();
  void EndEdit() { onEndEdit.Invoke(text_); }

  // 0 means no limit; lowering it cuts the text at the next edit.
  int characterLimit = 0;
  UIEvent<std::string> onValueChanged;
  UIEvent<std::string> onEndEdit;
  // Shows the text in the field's text component; installed by the field.
  std::function<void(const std::string&)> show;

 private:
  void Store(std::string t, bool notify);
  std::string text_;
};

}  // namespace platform
