#pragma once
// UTF-8 and UTF-16 conversions shared by the text readers and the log
// helpers. Invalid input never throws: it becomes U+FFFD.

#include <string>
#include <string_view>

namespace platform::Utf8 {

void Append(std::string& out, char32_t codePoint);
// Length of the valid UTF-8 sequence starting at text[i], or 0 when the
// bytes there are not one (stray continuation, overlong, surrogate, cut short).
size_t SequenceLength(std::string_view text, size_t i);
// The offset of the first byte that starts no valid sequence, or npos when
// the whole text is valid UTF-8.
size_t FirstInvalid(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string FromUtf16(std::u16string_view text);
// Invalid bytes become U+FFFD.
std::u16string ToUtf16(std::string_view text);

}  // namespace platform::Utf8
