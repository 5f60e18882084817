#include "platform/Redact.h"

#include <cstdint>

#include "platform/Utf8.h"

namespace platform {

std::string Redact(std::string_view text) {
  constexpr size_t kShown = 4;
  constexpr size_t kHideAllUpTo = 8;
  std::string prefix;
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++count) {
    size_t len = Utf8::SequenceLength(text, i);
    if (count < kShown) {
      bool control = len == 1 && (static_cast<std::uint8_t>(text[i]) < 0x20 || text[i] == 0x7f);
      if (len == 0 || control)
        prefix += "\xEF\xBF\xBD";
      else
        prefix.append(text.substr(i, len));
    }
    i += len == 0 ? 1 : len;
  }
  std::string out = count > kHideAllUpTo ? prefix : std::string();
  out += "\xE2\x80\xA6(len " + std::to_string(count) + ")";
  return out;
}

}  // namespace platform
