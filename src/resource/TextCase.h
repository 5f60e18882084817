#pragma once
#include <string>

namespace Quor::Resource {

// Resource paths and bundle names compare in ASCII lower case, whatever the locale.
inline std::string ToLowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

}  // namespace Quor::Resource
