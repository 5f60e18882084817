#include "platform/Redact.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Redact, ShowsTheFirstFourCharactersAndTheLength) {
  struct Case {
    std::string in;
    std::string out;
  } cases[] = {
      {"", "…(len 0)"},
      {"abc", "…(len 3)"},
      {"12345678", "…(len 8)"},  // short texts show nothing
      {"123456789", "1234…(len 9)"},
      {"0123456789abcdef0123456789abcdef", "0123…(len 32)"},
      {"完成完成完成完成完成", "完成完成…(len 10)"},       // counted in characters
      {"a😀bcdefghij", "a😀bc…(len 11)"},                  // never cut inside a code point
      {"\nforged line", "\xEF\xBF\xBD" "for…(len 12)"},   // no line break reaches the log
      {"\xFF\xFEtoken-data", "\xEF\xBF\xBD\xEF\xBF\xBD" "to…(len 12)"},
      {"abc\xE5\xAE", "…(len 5)"},                       // a truncated sequence counts per byte
  };
  for (const auto& c : cases) EXPECT_EQ(Redact(c.in), c.out) << c.in;
}

TEST(Redact, NeverContainsTheSecretsTail) {
  std::string secret = "sk_live_51HxQ2eLkq9Zs0aBcDeFgHiJ";
  std::string r = Redact(secret);
  EXPECT_EQ(r.find(secret.substr(4)), std::string::npos);
  EXPECT_EQ(r.find("live"), std::string::npos);
}
