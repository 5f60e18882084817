// A locale file of arbitrary text: a table read from it holds only texts
// and nulls, and each text formats (or is refused) without a crash.
#include <cstdlib>

#include "locale/CompositeFormat.h"
#include "locale/Localization.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  using Oskrel::Locale::Localization;
  std::string why;
  auto table = Localization::ParseTable(fuzz::Text(data, size), why);
  if (!table) {
    if (why.empty()) std::abort();
    return 0;
  }
  const Oskrel::Locale::FormatArgs args{std::string("Ann"), 12345.678, std::int64_t{-7}};
  for (const auto& [key, text] : *table)
    if (text) Oskrel::Locale::CompositeFormat(*text, args);
  return 0;
}
