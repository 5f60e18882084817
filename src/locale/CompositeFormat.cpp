#include "locale/CompositeFormat.h"

#include <cctype>
#include <cmath>

#include "platform/NumberFormat.h"

namespace Oskrel::Locale {

namespace {

struct Fail {
  std::string* error;
  bool operator()(std::string why) const {
    if (error) *error = std::move(why);
    return false;
  }
};

std::string Group(const std::string& fixed) {
  // Groups the integer digits of a fixed-point text: "-1234.50" -> "-1,234.50".
  size_t start = fixed.size() > 0 && fixed[0] == '-' ? 1 : 0;
  size_t dot = fixed.find('.');
  size_t end = dot == std::string::npos ? fixed.size() : dot;
  std::string out = fixed.substr(0, start);
  for (size_t i = start; i < end; ++i) {
    out += fixed[i];
    size_t left = end - i - 1;
    if (left > 0 && left % 3 == 0) out += ',';
  }
  return out + fixed.substr(end);
}

std::optional<int> Precision(std::string_view pattern) {
  if (pattern.size() <= 1) return std::nullopt;
  int n = 0;
  for (char c : pattern.substr(1)) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
    n = n * 10 + (c - '0');
    if (n > 99) return -1;
  }
  return n;
}

std::string Number(double v, bool integral, std::int64_t iv, std::string_view pattern) {
  char kind = pattern.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(pattern[0])));
  auto prec = Precision(pattern);
  bool valid = !prec || *prec >= 0;
  if (valid && std::isfinite(v)) {
    if (kind == 'N') {
      int d = prec.value_or(2);
      if (d == 0) return integral ? platform::NumberFormat::N0(iv) : platform::NumberFormat::N0(v);
      return Group(platform::NumberFormat::Fixed(v, d));
    }
    if (kind == 'F') return platform::NumberFormat::Fixed(v, prec.value_or(2));
    if (kind == 'D' && integral) {
      std::string digits = std::to_string(iv < 0 ? -(iv + 1) + 1ULL : static_cast<unsigned long long>(iv));
      size_t width = static_cast<size_t>(prec.value_or(0));
      if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
      return (iv < 0 ? "-" : "") + digits;
    }
  }
  return integral ? platform::NumberFormat::Int(iv) : platform::NumberFormat::Shortest(v);
}

}  // namespace

std::string FormatValue(const FormatArg& arg, std::string_view pattern) {
  if (std::holds_alternative<std::monostate>(arg)) return "";
  if (auto* b = std::get_if<bool>(&arg)) return *b ? "True" : "False";
  if (auto* i = std::get_if<std::int64_t>(&arg)) return Number(static_cast<double>(*i), true, *i, pattern);
  if (auto* d = std::get_if<double>(&arg)) return Number(*d, false, 0, pattern);
  if (auto* s = std::get_if<std::string>(&arg)) return *s;
  const auto& o = std::get<std::shared_ptr<platform::Object>>(arg);
  if (!o) return "";
  return o->Name() + " (" + std::string(o->GetType().fullName) + ")";
}

std::optional<std::string> CompositeFormat(std::string_view f, const FormatArgs& args, std::string* error) {
  std::string out;
  if (!AppendCompositeFormat(out, f, args, error)) return std::nullopt;
  return out;
}

bool AppendCompositeFormat(std::string& out, std::string_view f, std::span<const FormatArg> args, std::string* error) {
  Fail fail{error};
  out.reserve(out.size() + f.size());
  size_t i = 0;
  const size_t n = f.size();
  while (i < n) {
    char c = f[i];
    if (c == '}') {
      if (i + 1 < n && f[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      return fail("unbalanced '}' at " + std::to_string(i));
    }
    if (c != '{') {
      // The literal run up to the next brace in one piece.
      size_t next = i + 1;
      while (next < n && f[next] != '{' && f[next] != '}') ++next;
      out.append(f.data() + i, next - i);
      i = next;
      continue;
    }
    if (i + 1 < n && f[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    size_t open = i++;
    auto skipSpaces = [&] {
      while (i < n && f[i] == ' ') ++i;
    };
    skipSpaces();
    if (i >= n || !std::isdigit(static_cast<unsigned char>(f[i]))) return fail("bad placeholder at " + std::to_string(open));
    size_t index = 0;
    while (i < n && std::isdigit(static_cast<unsigned char>(f[i]))) {
      index = index * 10 + static_cast<size_t>(f[i++] - '0');
      if (index > 1000000) return fail("bad placeholder at " + std::to_string(open));
    }
    skipSpaces();
    long width = 0;
    if (i < n && f[i] == ',') {
      ++i;
      skipSpaces();
      bool left = i < n && f[i] == '-';
      if (left) ++i;
      if (i >= n || !std::isdigit(static_cast<unsigned char>(f[i]))) return fail("bad alignment at " + std::to_string(open));
      while (i < n && std::isdigit(static_cast<unsigned char>(f[i]))) {
        width = width * 10 + (f[i++] - '0');
        if (width > 1000000) return fail("bad alignment at " + std::to_string(open));
      }
      if (left) width = -width;
      skipSpaces();
    }
    std::string_view pattern;
    if (i < n && f[i] == ':') {
      size_t start = ++i;
      while (i < n && f[i] != '}' && f[i] != '{') ++i;
      pattern = f.substr(start, i - start);
    }
    if (i >= n || f[i] != '}') return fail("unclosed placeholder at " + std::to_string(open));
    ++i;
    if (index >= args.size())
      return fail("placeholder {" + std::to_string(index) + "} but " + std::to_string(args.size()) + " argument(s)");
    const size_t start = out.size();
    if (const auto* s = std::get_if<std::string>(&args[index])) out += *s;  // text needs no copy first
    else out += FormatValue(args[index], pattern);
    if (width == 0) continue;
    size_t w = static_cast<size_t>(std::labs(width));
    size_t len = 0;  // characters, not bytes
    for (size_t k = start; k < out.size(); ++k) len += (static_cast<unsigned char>(out[k]) & 0xC0) != 0x80;
    if (len < w && width > 0) out.insert(start, w - len, ' ');
    if (len < w && width < 0) out.append(w - len, ' ');
  }
  return true;
}

}  // namespace Oskrel::Locale
