#include "platform/NumberFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

using namespace platform;
namespace NF = platform::NumberFormat;

TEST(NumberFormat, N0GroupsThousands) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},           {999, "999"},           {1000, "1,000"},   {1234567, "1,234,567"},
      {-1234567, "-1,234,567"}, {999999.5, "1,000,000"}, {12.5, "13"},  {-0.4, "0"},
      {1e15, "1,000,000,000,000,000"},
  };
  for (const auto& c : cases) EXPECT_EQ(NF::N0(c.value), c.text) << c.value;
  EXPECT_EQ(NF::N0(std::int64_t{1234567}), "1,234,567");
  EXPECT_EQ(NF::N0(std::numeric_limits<std::int64_t>::min()), "-9,223,372,036,854,775,808");
  EXPECT_EQ(NF::N0(std::int64_t{-100}), "-100");
  EXPECT_EQ(NF::N0(std::int64_t{1234567}, NumberCulture{',', '.'}), "1.234.567");
}

// Ties: the value is taken to 15 significant digits, then rounded half away
// from zero, so decimal ties that binary cannot hold exactly still round up.
TEST(NumberFormat, FixedDecimalsAndTheTieRule) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {256, 2, "256.00"},     {1024, 2, "1024.00"},   {1.125, 2, "1.13"},   {2.675, 2, "2.68"},
      {1.005, 2, "1.01"},     {-1.125, 2, "-1.13"},   {0.125, 2, "0.13"},   {0.004, 2, "0.00"},
      {-0.004, 2, "0.00"},    {9.995, 2, "10.00"},    {0.5, 0, "1"},        {1.5, 0, "2"},
      {2.5, 0, "3"},          {123456789.125, 1, "123456789.1"},            {1e-7, 3, "0.000"},
      {0.1 + 0.2, 2, "0.30"}, {1234.5678, 3, "1234.568"},                   {5e20, 1, "500000000000000000000.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(NF::Fixed(c.value, c.decimals), c.text) << c.value << " F" << c.decimals;
  EXPECT_EQ(NF::Fixed(1.5, 2, NumberCulture{',', '.'}), "1,50");
  EXPECT_EQ(NF::Fixed(std::nan(""), 2), "NaN");
  EXPECT_EQ(NF::Fixed(-INFINITY, 2), "-Infinity");
}

TEST(NumberFormat, RoundHalfEvenForIntegerDisplay) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {2.5, "2"}, {3.5, "4"}, {-2.5, "-2"}, {0.5, "0"}, {1.5, "2"}, {2.4999, "2"}, {2.5001, "3"},
      {-0.4, "0"}, {1e20, "100000000000000000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(NF::RoundHalfEven(c.value), c.text) << c.value;
}

TEST(NumberFormat, ShortestRoundTrips) {
  EXPECT_EQ(NF::Shortest(0.1f), "0.1");
  EXPECT_EQ(NF::Shortest(0.1), "0.1");
  EXPECT_EQ(NF::Shortest(1.0 / 3.0), "0.3333333333333333");
  EXPECT_EQ(NF::Shortest(100.0f), "100");
  EXPECT_EQ(NF::Shortest(-0.0), "-0");
  EXPECT_EQ(NF::Shortest(std::numeric_limits<double>::quiet_NaN()), "NaN");
  EXPECT_EQ(NF::Shortest(INFINITY), "Infinity");
  for (double v : {3.14159, 1e-300, 6.02214076e23, 0.30000000000000004})
    EXPECT_EQ(NF::ParseDouble(NF::Shortest(v)), v);
  for (float v : {3.14159f, 1e-30f, 16777217.0f, 0.7f}) EXPECT_EQ(NF::ParseFloat(NF::Shortest(v)), v);
  EXPECT_STREQ(NF::Bool(true), "True");
  EXPECT_STREQ(NF::Bool(false), "False");
  EXPECT_EQ(NF::Int(-42), "-42");
}

TEST(NumberFormat, ParsingAcceptsWhitespaceAndOnePlus) {
  struct Case {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"1.5", 1.5},   {"  1.5", 1.5},   {"\t+1.5\n", 1.5}, {"-2", -2},     {"1e3", 1000},
      {".5", 0.5},    {"5.", 5},        {"1e-400", 0},     {"", {}},       {"  ", {}},
      {"+", {}},      {"+-1", {}},      {"++1", {}},       {"1.5x", {}},   {"1,5", {}},
      {"1 000", {}},  {"0x10", {}},      {"1e400", {}},     {"abc", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NF::ParseDouble(c.text), c.value) << '"' << c.text << '"';
  }
  EXPECT_EQ(NF::ParseFloat("3.4e39"), std::nullopt);  // beyond float
  EXPECT_EQ(NF::ParseFloat(" 0.25 "), 0.25f);
  EXPECT_EQ(NF::ParseFloat("1,5", NumberCulture{',', '.'}), 1.5f);
  EXPECT_EQ(NF::ParseFloat("1.5", NumberCulture{',', '.'}), std::nullopt);
}

TEST(NumberFormat, IntegerParsing) {
  EXPECT_EQ(NF::ParseInt(" +42 "), 42);
  EXPECT_EQ(NF::ParseInt("-2147483648"), std::numeric_limits<int>::min());
  EXPECT_EQ(NF::ParseInt("2147483648"), std::nullopt);
  EXPECT_EQ(NF::ParseInt("4.2"), std::nullopt);
  EXPECT_EQ(NF::ParseInt64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(NF::ParseInt64("9223372036854775808"), std::nullopt);
}

TEST(NumberFormat, IndependentOfTheCLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  std::string saved = old ? old : "C";
  // A comma-decimal locale when the machine has one; the answers must not change.
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
  EXPECT_EQ(NF::Fixed(1.5, 2), "1.50");
  EXPECT_EQ(NF::ParseFloat("1.5"), 1.5f);
  EXPECT_EQ(NF::Shortest(0.25), "0.25");
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(NumberFormat, SaturatingConversionToInt64) {
  using platform::NumberFormat::SaturateToInt64;
  EXPECT_EQ(SaturateToInt64(12.9), 12);
  EXPECT_EQ(SaturateToInt64(-12.9), -12);
  EXPECT_EQ(SaturateToInt64(std::nan("")), 0);
  EXPECT_EQ(SaturateToInt64(9223372036854775808.0), INT64_MAX);  // 2^63, float(INT64_MAX)
  EXPECT_EQ(SaturateToInt64(1e300), INT64_MAX);
  EXPECT_EQ(SaturateToInt64(-1e300), INT64_MIN);
  EXPECT_EQ(SaturateToInt64(-9223372036854775808.0), INT64_MIN);
  EXPECT_EQ(SaturateToInt64(9223372036854774784.0), 9223372036854774784);  // largest double below 2^63
}
