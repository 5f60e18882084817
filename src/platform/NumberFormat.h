#pragma once
// Number formatting and parsing that never depends on the C locale.
//
// Rounding of the decimal formats ("N0", "F2", "0.00"): the value is first
// taken to 15 significant digits, then rounded half away from zero, so
// 1.125 -> "1.13", 2.675 -> "2.68" and -0.5 -> "-1" (what a player reading
// the decimal text expects). RoundHalfEven is the other rule, for the
// integer display of sliders: 2.5 -> "2", 3.5 -> "4".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct NumberCulture {
  char decimalSeparator = '.';
  char groupSeparator = ',';
  static const NumberCulture& Invariant();
};

// The culture parsing binds to by default; invariant unless changed.
const NumberCulture& CurrentCulture();
void SetCurrentCulture(const NumberCulture& culture);

namespace NumberFormat {

// "N0": grouped, no decimals. 1234567 -> "1,234,567".
std::string N0(std::int64_t value, const NumberCulture& c = NumberCulture::Invariant());
std::string N0(double value, const NumberCulture& c = NumberCulture::Invariant());
// "F<decimals>" and "0.00"-style fixed text, ungrouped. Fixed(1.125, 2) -> "1.13".
std::string Fixed(double value, int decimals, const NumberCulture& c = NumberCulture::Invariant());
// Round half to even, printed as an integer: 2.5 -> "2", -0.4 -> "0".
std::string RoundHalfEven(double value);
std::string Int(std::int64_t value);
// Shortest text that reads back to the same value (std::to_chars);
// "NaN", "Infinity", "-Infinity" for the special values.
std::string Shortest(float value);
std::string Shortest(double value);
const char* Bool(bool value);  // "True" / "False"

// Leading and trailing whitespace and one leading '+' or '-' are accepted;
// anything else around the number fails. Out of range fails.
std::optional<float> ParseFloat(std::string_view text, const NumberCulture& c = CurrentCulture());
std::optional<double> ParseDouble(std::string_view text, const NumberCulture& c = CurrentCulture());
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<int> ParseInt(std::string_view text);

// Truncates toward zero into the 64-bit range: out-of-range values give the
// nearest bound, NaN gives 0 (a plain cast would be undefined).
std::int64_t SaturateToInt64(double value);

}  // namespace NumberFormat
}  // namespace platform
