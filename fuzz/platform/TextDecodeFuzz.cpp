// Text decoding on arbitrary bytes: BOM handling and UTF-16 conversion must
// give valid UTF-8, and valid UTF-8 must survive a UTF-16 round trip.
#include <cstdlib>
#include <span>
#include <string>

#include "platform/Files.h"
#include "platform/Utf8.h"
#include "support/FuzzSupport.h"

namespace {

bool ValidUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    size_t n = platform::Utf8::SequenceLength(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  std::string_view raw = fuzz::Text(data, size);
  std::string decoded = platform::Files::DecodeText(std::span(data, size));
  std::u16string wide = platform::Utf8::ToUtf16(raw);
  std::string narrow = platform::Utf8::FromUtf16(wide);
  if (!ValidUtf8(narrow)) std::abort();
  if (ValidUtf8(raw) && narrow != raw) std::abort();
  // The bytes read as UTF-16 code units too (odd trailing byte dropped).
  std::u16string units(size / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i) units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  if (!ValidUtf8(platform::Utf8::FromUtf16(units))) std::abort();
  const bool utf16 = size >= 2 && ((data[0] == 0xFF && data[1] == 0xFE) || (data[0] == 0xFE && data[1] == 0xFF));
  if (utf16 && !ValidUtf8(decoded)) std::abort();
  return 0;
}
