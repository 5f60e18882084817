#pragma once
#include <string>

namespace testing {

// ASCII capitals lowered one byte at a time: the plain form the fast case
// folds of the code are checked against.
inline std::string PlainAsciiLower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

}  // namespace testing
