#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/NameWords.h"

namespace Quor::Resource {

// Resource paths and bundle names compare in ASCII lower case, whatever the
// locale. Called several times for every asset taken, so eight bytes at a
// time and without a branch per letter.
inline std::string ToLowerAscii(std::string_view in) {
  std::string s(in.size(), '\0');
  const char* q = in.data();
  char* p = s.data();
  const size_t n = in.size();
  auto lower = [&](size_t at) {
    std::uint64_t w;
    std::memcpy(&w, q + at, 8);
    w = platform::LowerWord(w);
    std::memcpy(p + at, &w, 8);
  };
  if (n >= 8) {
    for (size_t i = 0; i + 8 <= n; i += 8) lower(i);
    if (n % 8) lower(n - 8);  // the rest, overlapping the word before
    return s;
  }
  for (size_t i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(q[i]);
    p[i] = static_cast<char>(c | (static_cast<unsigned char>(c - 'A') < 26 ? 0x20 : 0));
  }
  return s;
}

}  // namespace Quor::Resource
