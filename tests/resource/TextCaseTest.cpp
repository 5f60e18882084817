#include <gtest/gtest.h>

#include <string>

#include "resource/TextCase.h"
#include "support/AsciiText.h"

namespace {

using testing::PlainAsciiLower;

// Every length from empty past two words (the short loop, whole words and
// the overlapping last word), each byte value at every position: only ASCII
// capitals change.
TEST(TextCase, LowersOnlyAsciiCapitalsAtEveryLengthAndPosition) {
  for (size_t n = 0; n <= 20; ++n) {
    std::string base;
    for (size_t i = 0; i < n; ++i) base += static_cast<char>("Ab/_9Z@[`{"[i % 10]);
    EXPECT_EQ(Quor::Resource::ToLowerAscii(base), PlainAsciiLower(base)) << n;
    for (size_t i = 0; i < n; ++i)
      for (int c = 0; c < 256; ++c) {
        std::string s = base;
        s[i] = static_cast<char>(c);
        ASSERT_EQ(Quor::Resource::ToLowerAscii(s), PlainAsciiLower(s)) << n << " " << i << " " << c;
      }
  }
}

}  // namespace
