#include "platform/ui/TextEditBuffer.h"

#include "platform/Utf8.h"

namespace platform {

namespace {
// Byte length of the character at i (1 for a byte that starts none).
size_t CharAt(std::string_view s, size_t i) {
  size_t n = Utf8::SequenceLength(s, i);
  return n == 0 ? 1 : n;
}

size_t CharCount(std::string_view s) {
  size_t count = 0;
  for (size_t i = 0; i < s.size(); i += CharAt(s, i)) ++count;
  return count;
}

std::string_view Cut(std::string_view s, int limit) {
  if (limit <= 0) return s;
  size_t i = 0;
  for (int n = 0; i < s.size() && n < limit; ++n) i += CharAt(s, i);
  return s.substr(0, i);
}
}  // namespace

bool TextEditBuffer::Set(std::string_view t, bool notify) {
  t = Cut(t, characterLimit);
  if (t == text_) return false;
  Store(std::string(t), notify);
  return true;
}

void TextEditBuffer::Type(std::string_view chars) {
  for (size_t i = 0; i < chars.size();) {
    size_t n = CharAt(chars, i);
    if (characterLimit > 0 && CharCount(text_) >= static_cast<size_t>(characterLimit)) return;
    Store(text_ + std::string(chars.substr(i, n)), true);
    i += n;
  }
}

void TextEditBuffer::Backspace() {
  if (text_.empty()) return;
  size_t last = 0;
  for (size_t i = 0; i < text_.size(); i += CharAt(text_, i)) last = i;
  Store(text_.substr(0, last), true);
}

void TextEditBuffer::Store(std::string t, bool notify) {
  text_ = std::move(t);
  if (show) show(text_);
  if (notify) onValueChanged.Invoke(text_);
}

}  // namespace platform
