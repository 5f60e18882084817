// Version texts from files and servers: parsing never crashes, a readable
// text parses to the numbers it spells, and the order is a strict order.
#include <cstdlib>

#include "hotupdate/Version.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  using Quor::HotUpdate::Version;
  std::string_view text = fuzz::Text(data, size);
  // Two texts: before and after the first '|'.
  size_t bar = text.find('|');
  std::string_view left = text.substr(0, bar);
  std::string_view right = bar == std::string_view::npos ? std::string_view("1.0.0") : text.substr(bar + 1);
  Version a(left), b(right);
  if (a.String != Version::Trimmed(left)) std::abort();
  if (Version::IsReadable(left)) {
    Version again(a.String + "");
    if (again.Main != a.Main || again.Sub != a.Sub || again.Fix != a.Fix) std::abort();
    if (a.Main < 0 || a.Sub < 0 || a.Fix < 0) std::abort();
  }
  if (Version::Less(a, b) && Version::Less(b, a)) std::abort();
  if (Version::Less(a, a)) std::abort();
  Version::NeedUpdate(&a, &b);
  Version::LessOrEqual(a, b);
  return 0;
}
