#include <gtest/gtest.h>

#include "locale/CompositeFormat.h"

using Oskrel::Locale::CompositeFormat;
using Oskrel::Locale::FormatArgs;

namespace {

TEST(CompositeFormat, Table) {
  const std::string ab = "ab";
  struct Case {
    const char* format;
    FormatArgs args;
    const char* expected;  // nullptr: a format error
  };
  const Case cases[] = {
      {"{0,5}", {ab}, "   ab"},
      {"{0,-5}|", {ab}, "ab   |"},
      {"{1:N0}", {std::string("x"), std::int64_t{1234567}}, "1,234,567"},
      {"{0:N0}", {std::int64_t{-1234}}, "-1,234"},
      {"{0:N0}", {2.5}, "3"},  // half away from zero
      {"{0:N2}", {1234.5}, "1,234.50"},
      {"{0:F1}", {2.25}, "2.3"},
      {"{0:D3}", {std::int64_t{7}}, "007"},
      {"{0}", {0.1}, "0.1"},  // shortest round trip
      {"{0} {1} [{2}]", {true, false, std::monostate{}}, "True False []"},
      {"{0,4:N0}", {std::int64_t{1000}}, "1,000"},  // wider than the field
      {"<{0,7:N0}|{1,-3}>", {std::int64_t{1000}, std::int64_t{7}}, "<  1,000|7  >"},
      {"{{0}}", {ab}, "{0}"},
      {"{{{0}}}", {ab}, "{ab}"},
      {"{ 0 }", {ab}, "ab"},
      {"{0,3}", {std::string("\xC3\xA9")}, "  \xC3\xA9"},  // width counts characters
      {"no placeholders", {}, "no placeholders"},
      {"{2}", {ab}, nullptr},
      {"{0", {ab}, nullptr},
      {"0}", {ab}, nullptr},
      {"{}", {ab}, nullptr},
      {"{a}", {ab}, nullptr},
      {"{0,}", {ab}, nullptr},
      {"{0}", {}, nullptr},
  };
  for (const Case& c : cases) {
    std::string error;
    auto got = CompositeFormat(c.format, c.args, &error);
    if (c.expected) {
      EXPECT_EQ(got, c.expected) << c.format << " error: " << error;
    } else {
      EXPECT_EQ(got, std::nullopt) << c.format;
      EXPECT_FALSE(error.empty()) << c.format;
    }
  }
}

}  // namespace
