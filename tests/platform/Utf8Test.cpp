#include "platform/Utf8.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Utf8, SequenceLengthAcceptsOnlyWellFormedSequences) {
  struct Case {
    std::string bytes;
    size_t len;
  } cases[] = {
      {"a", 1},           {"\xC3\xA9", 2},       {"\xE5\xAE\x8C", 3},  {"\xF0\x9F\x98\x80", 4},
      {"\x80", 0},        {"\xC0\xAF", 0},       {"\xE0\x80\xAF", 0},  {"\xED\xA0\x80", 0},  // surrogate
      {"\xF4\x90\x80\x80", 0},                   {"\xE5\xAE", 0},      {"\xFF", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8::SequenceLength(c.bytes, 0), c.len) << c.bytes;
}

TEST(Utf8, Utf16RoundTripAndReplacement) {
  const std::string text = "h\xE4\xB8\xAD\xF0\x9F\x98\x80";
  EXPECT_EQ(Utf8::ToUtf16(text), (std::u16string{u'h', 0x4E2D, 0xD83D, 0xDE00}));
  EXPECT_EQ(Utf8::FromUtf16(Utf8::ToUtf16(text)), text);
  EXPECT_EQ(Utf8::FromUtf16(std::u16string{0xDE00, u'a', 0xD83D}), "\xEF\xBF\xBD" "a\xEF\xBF\xBD");
  EXPECT_EQ(Utf8::ToUtf16("a\xFF" "b"), (std::u16string{u'a', 0xFFFD, u'b'}));
}
