#include "platform/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace platform {

namespace {
NumberCulture g_current;
}

const NumberCulture& NumberCulture::Invariant() {
  static const NumberCulture c{};
  return c;
}

const NumberCulture& CurrentCulture() { return g_current; }
void SetCurrentCulture(const NumberCulture& culture) { g_current = culture; }

namespace NumberFormat {

namespace {

const char* Special(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  return nullptr;
}

std::string Group(std::string digits, char sep) {
  std::string out;
  out.reserve(digits.size() + digits.size() / 3);
  size_t first = digits.size() % 3;
  if (first == 0) first = 3;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i >= first && (i - first) % 3 == 0 && i != 0) out += sep;
    out += digits[i];
  }
  return out;
}

// |v| to 15 significant digits, then rounded half away from zero to
// `decimals` places: the integer and fraction digit strings.
void FixedDigits(double v, int decimals, std::string& intPart, std::string& fracPart) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
  std::string s(buf, r.ptr);  // d.dddddddddddddde+XX
  size_t e = s.find('e');
  std::string digits = s.substr(0, 1) + s.substr(2, e - 2);
  int exp = std::atoi(s.c_str() + e + 1);
  int point = exp + 1;  // digits before the decimal point
  std::string all;      // digits with the point at position `point` after padding
  if (point <= 0) {
    all = std::string(static_cast<size_t>(1 - point), '0') + digits;
    point = 1;
  } else {
    all = digits;
    if (static_cast<int>(all.size()) < point) all.append(static_cast<size_t>(point) - all.size(), '0');
  }
  size_t keep = static_cast<size_t>(point + decimals);
  if (all.size() < keep + 1) all.append(keep + 1 - all.size(), '0');
  bool up = all[keep] >= '5';
  all.resize(keep);
  if (up) {
    int i = static_cast<int>(keep) - 1;
    for (; i >= 0; --i) {
      if (all[static_cast<size_t>(i)] == '9') {
        all[static_cast<size_t>(i)] = '0';
      } else {
        ++all[static_cast<size_t>(i)];
        break;
      }
    }
    if (i < 0) {
      all.insert(all.begin(), '1');
      ++point;
    }
  }
  intPart = all.substr(0, static_cast<size_t>(point));
  fracPart = all.substr(static_cast<size_t>(point));
  size_t nz = intPart.find_first_not_of('0');
  intPart = nz == std::string::npos ? "0" : intPart.substr(nz);
}

bool AllZero(const std::string& a, const std::string& b) {
  return a.find_first_not_of('0') == std::string::npos && b.find_first_not_of('0') == std::string::npos;
}

std::string Unsigned(std::uint64_t v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::uint64_t Magnitude(std::int64_t v) {
  return v < 0 ? static_cast<std::uint64_t>(-(v + 1)) + 1 : static_cast<std::uint64_t>(v);
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The number part without surrounding whitespace and a leading '+', or
// nullopt when nothing is left or a second sign follows.
std::optional<std::string_view> Trim(std::string_view t) {
  while (!t.empty() && IsSpace(t.front())) t.remove_prefix(1);
  while (!t.empty() && IsSpace(t.back())) t.remove_suffix(1);
  if (!t.empty() && t.front() == '+') {
    t.remove_prefix(1);
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) return std::nullopt;
  }
  if (t.empty()) return std::nullopt;
  return t;
}

template <class F>
std::optional<F> ParseReal(std::string_view text, const NumberCulture& c) {
  auto t = Trim(text);
  if (!t) return std::nullopt;
  std::string buf(*t);
  if (c.decimalSeparator != '.') {
    if (buf.find('.') != std::string::npos) return std::nullopt;
    for (char& ch : buf)
      if (ch == c.decimalSeparator) ch = '.';
  }
  F value{};
  const char* end = buf.data() + buf.size();
  auto r = std::from_chars(buf.data(), end, value, std::chars_format::general);
  if (r.ptr != end) return std::nullopt;
  if (r.ec == std::errc::result_out_of_range) {
    // Underflow reads as zero (or the nearest subnormal), overflow fails.
    size_t e = buf.find_first_of("eE");
    bool negativeExponent = e != std::string::npos && e + 1 < buf.size() && buf[e + 1] == '-';
    if (!negativeExponent) return std::nullopt;
    double d{};
    auto rd = std::from_chars(buf.data(), end, d, std::chars_format::general);
    if (rd.ec == std::errc()) return static_cast<F>(d);
    return buf.front() == '-' ? -F(0) : F(0);
  }
  if (r.ec != std::errc()) return std::nullopt;
  return value;
}

template <class F>
std::string ShortestOf(F v) {
  if (const char* s = Special(static_cast<double>(v))) return s;
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

}  // namespace

std::string Int(std::int64_t value) {
  return (value < 0 ? "-" : "") + Unsigned(Magnitude(value));
}

std::string N0(std::int64_t value, const NumberCulture& c) {
  return (value < 0 ? "-" : "") + Group(Unsigned(Magnitude(value)), c.groupSeparator);
}

std::string N0(double value, const NumberCulture& c) {
  if (const char* s = Special(value)) return s;
  std::string i, f;
  FixedDigits(value, 0, i, f);
  return (value < 0 && !AllZero(i, f) ? "-" : "") + Group(i, c.groupSeparator);
}

std::string Fixed(double value, int decimals, const NumberCulture& c) {
  if (const char* s = Special(value)) return s;
  if (decimals < 0) decimals = 0;
  if (decimals > 99) decimals = 99;
  std::string i, f;
  FixedDigits(value, decimals, i, f);
  std::string out = value < 0 && !AllZero(i, f) ? "-" : "";
  out += i;
  if (decimals > 0) {
    out += c.decimalSeparator;
    out += f;
  }
  return out;
}

std::string RoundHalfEven(double value) {
  if (const char* s = Special(value)) return s;
  double r = std::nearbyint(value);  // the default rounding mode: ties to even
  if (r == 0) return "0";
  if (std::fabs(r) < 9.0e18) return Int(static_cast<std::int64_t>(r));
  return Fixed(r, 0);
}

std::string Shortest(float value) { return ShortestOf(value); }
std::string Shortest(double value) { return ShortestOf(value); }
const char* Bool(bool value) { return value ? "True" : "False"; }

std::optional<float> ParseFloat(std::string_view text, const NumberCulture& c) {
  return ParseReal<float>(text, c);
}
std::optional<double> ParseDouble(std::string_view text, const NumberCulture& c) {
  return ParseReal<double>(text, c);
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
  auto t = Trim(text);
  if (!t) return std::nullopt;
  std::int64_t v{};
  const char* end = t->data() + t->size();
  auto r = std::from_chars(t->data(), end, v);
  if (r.ec != std::errc() || r.ptr != end) return std::nullopt;
  return v;
}

std::optional<int> ParseInt(std::string_view text) {
  auto v = ParseInt64(text);
  if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(*v);
}

std::int64_t SaturateToInt64(double value) {
  if (std::isnan(value)) return 0;
  // 2^63 is exact in double; anything at or above it is out of range.
  if (value >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
  if (value <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(value);
}

}  // namespace NumberFormat
}  // namespace platform
