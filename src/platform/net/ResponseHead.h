#pragma once
// The status line and headers of an HTTP response, read one raw header line
// at a time as the transport receives them (server input: nothing here
// trusts the line's shape).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/HttpRequest.h"

namespace platform {

struct ResponseHead {
  std::string statusLine;
  // A repeated header is kept once, its values joined by ", ".
  HttpHeaders headers;
  // A Content-Length of plain digits only.
  std::optional<std::uint64_t> contentLength;

  enum class Line { NewResponse, Header, Other };
  // A status line starts a new response (after a redirect or an interim
  // 1xx) and drops the headers before it; a line without a name is ignored.
  Line Add(std::string_view line);
  void Clear() { *this = ResponseHead{}; }
};

}  // namespace platform
