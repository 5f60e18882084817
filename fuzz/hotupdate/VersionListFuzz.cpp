// The version-list parser on arbitrary text: it must never crash, and every
// entry it keeps must be a name the contained join accepts.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "hotupdate/FileVersionList.h"
#include "platform/Files.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    platform::Debug::SetEnabled(false);
    return true;
  }();
  (void)quiet;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto entries = Quor::HotUpdate::FileVersionList::Parse("http://h/u/1.0.0", text);
  for (const auto& e : entries.List()) {
    if (e.Name.find('=') != std::string::npos || e.Name.find('\n') != std::string::npos) std::abort();
    if (!platform::JoinUnderRoot("/root", e.Name)) std::abort();
    if (e.Size < 0 || entries.Find(e.Name) != &e) std::abort();
  }
  return 0;
}
