// Response header lines from a hostile server, split as curl hands them
// over (at each "\n"): the head must stay consistent, never crash.
#include <cstdlib>

#include "platform/net/ResponseHead.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  std::string_view text = fuzz::Text(data, size);
  platform::ResponseHead head;
  while (!text.empty()) {
    size_t end = text.find('\n');
    end = end == std::string_view::npos ? text.size() : end + 1;
    head.Add(text.substr(0, end));
    text.remove_prefix(end);
  }
  for (size_t i = 0; i < head.headers.size(); ++i) {
    if (head.headers[i].first.empty()) std::abort();
    for (size_t j = i + 1; j < head.headers.size(); ++j)
      if (platform::HttpRequest::SameHeaderName(head.headers[i].first, head.headers[j].first)) std::abort();
  }
  return 0;
}
