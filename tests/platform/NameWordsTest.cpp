#include <gtest/gtest.h>

#include <string>

#include "platform/NameWords.h"
#include "support/AsciiText.h"

namespace platform {
namespace {

using testing::PlainAsciiLower;

// Every length from empty past two words, with the one differing byte at
// every position: the short form, the word loop and the overlapping last word
// each decide some of these.
TEST(NameWords, ComparisonsAndHashesAgreeWithThePlainFormsAtEveryLengthAndPosition) {
  for (size_t n = 0; n <= 20; ++n) {
    std::string a;
    for (size_t i = 0; i < n; ++i) a += static_cast<char>('a' + i);
    EXPECT_TRUE(SameWords(a, a));
    EXPECT_FALSE(SameWords(a, a + "x"));
    for (size_t i = 0; i < n; ++i) {
      std::string upper = a, other = a, edge = a;
      upper[i] = static_cast<char>(upper[i] - 'a' + 'A');
      other[i] = '#';
      edge[i] = static_cast<char>(a[i] ^ 0x20 ^ 0x80);  // a capital's fold bit set on a byte above ASCII
      EXPECT_FALSE(SameWords(a, upper)) << n << " " << i;
      EXPECT_TRUE(SameWords(a, upper, LowerWord)) << n << " " << i;
      EXPECT_EQ(HashWords(upper, LowerWord), HashWords(a, LowerWord)) << n << " " << i;
      EXPECT_EQ(HashWords(upper, LowerWord), HashWords(PlainAsciiLower(upper)));
      EXPECT_FALSE(SameWords(a, other, LowerWord)) << n << " " << i;
      EXPECT_FALSE(SameWords(a, edge, LowerWord)) << n << " " << i;
      EXPECT_NE(HashWords(a), HashWords(other)) << n << " " << i;
    }
  }
}

TEST(NameWords, OnlyAsciiCapitalsFold) {
  for (int c = 0; c < 256; ++c) {
    const char ch = static_cast<char>(c);
    const char folded = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : ch;
    const std::string one(1, ch), nine(9, ch);
    EXPECT_EQ(SameWords(one, std::string(1, folded), LowerWord), true) << c;
    EXPECT_EQ(LowerWord(static_cast<unsigned char>(ch)), static_cast<unsigned char>(folded)) << c;
    if (folded != ch) {
      EXPECT_TRUE(SameWords(nine, std::string(9, folded), LowerWord)) << c;
    }
    if (c >= 'a' && c <= 'z') continue;
    // Non-letters never match a neighbour at the fold's distance.
    const char shifted = static_cast<char>(c ^ 0x20);
    if (!(shifted >= 'A' && shifted <= 'Z') && !(ch >= 'A' && ch <= 'Z')) {
      EXPECT_FALSE(SameWords(one, std::string(1, shifted), LowerWord)) << c;
    }
  }
}

}  // namespace
}  // namespace platform
