#include "platform/net/ResponseHead.h"

#include <cctype>
#include <charconv>

namespace platform {

namespace {

std::string_view Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

}  // namespace

ResponseHead::Line ResponseHead::Add(std::string_view line) {
  if (line.starts_with("HTTP/")) {
    statusLine = std::string(Trim(line));
    headers.clear();
    contentLength.reset();
    return Line::NewResponse;
  }
  auto colon = line.find(':');
  if (colon == std::string_view::npos) return Line::Other;  // the blank line or junk
  std::string name(Trim(line.substr(0, colon)));
  std::string value(Trim(line.substr(colon + 1)));
  if (name.empty()) return Line::Other;
  if (HttpRequest::SameHeaderName(name, "Content-Length")) {
    std::uint64_t length = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), length);
    if (ec == std::errc() && end == value.data() + value.size()) contentLength = length;
  }
  for (auto& [hn, hv] : headers) {
    if (HttpRequest::SameHeaderName(hn, name)) {
      hv += ", " + value;
      return Line::Header;
    }
  }
  headers.emplace_back(std::move(name), std::move(value));
  return Line::Header;
}

}  // namespace platform
