#pragma once
// The one redaction helper: secrets, player ids and server payloads pass
// through it before they reach a log line.

#include <string>
#include <string_view>

namespace platform {

// "abcd…(len 32)": the first 4 characters and the length in characters
// (code points). A text of 8 characters or fewer shows none of them, so a
// short secret is never logged whole. Never cuts inside a UTF-8 sequence;
// invalid bytes and control characters in the shown part become U+FFFD,
// so the prefix cannot break a log line.
std::string Redact(std::string_view text);

}  // namespace platform
