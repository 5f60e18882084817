#include "core/utils/SystemExtend.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <limits>

#include "core/utils/Errors.h"
#include "platform/NumberFormat.h"

namespace fs = std::filesystem;
using platform::NumberCulture;
namespace NumberFormat = platform::NumberFormat;

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimSpace(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Digits only after an optional sign: the text is a number, just too large.
bool LooksIntegral(std::string_view t) {
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) t.remove_prefix(1);
  return !t.empty() && std::all_of(t.begin(), t.end(), IsDigit);
}

bool LooksDecimal(std::string_view t) {
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) t.remove_prefix(1);
  bool digit = false;
  for (char c : t) {
    if (IsDigit(c)) digit = true;
    else if (c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-') return false;
  }
  return digit;
}

[[noreturn]] void ThrowFormat(std::string_view text) {
  throw Quor::ParseError("Input string was not in a correct format: \"" + std::string(text) + "\"");
}

template <class T>
T ToIntegral(std::string_view text, const char* typeName) {
  if (text.empty()) return 0;
  auto v = NumberFormat::ParseInt64(text);
  if (!v && !LooksIntegral(TrimSpace(text))) ThrowFormat(text);
  if (!v || *v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
      *v > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
    throw Quor::OverflowError("Value was either too large or too small for " +
                              std::string(typeName) + ": \"" + std::string(text) + "\"");
  return static_cast<T>(*v);
}

// Absolute, lexically normal, "/" separators, no trailing separator.
fs::path FullPath(std::string_view text) {
  std::string s(text);
  std::replace(s.begin(), s.end(), '\\', '/');
  fs::path p(s);
  if (p.is_relative()) p = fs::absolute(p);
  p = p.lexically_normal();
  if (p.has_relative_path() && p.filename().empty()) p = p.parent_path();
  return p;
}

// The walk must stop at the root: "/".parent_path() is "/" again.
bool IsRoot(const fs::path& p) { return !p.has_relative_path(); }
std::string FolderName(const fs::path& p) {
  return IsRoot(p) ? p.string() : p.filename().string();
}

std::string JoinPopped(const std::vector<std::string>& stack) {
  std::string out;
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) out += *it;
  return out;
}

// RFC 3986 segments with dot segments removed; "/a/b/" -> "", "a", "b", "".
std::vector<std::string> Segments(std::string_view text) {
  std::string s(text);
  std::replace(s.begin(), s.end(), '\\', '/');
  std::vector<std::string> raw;
  size_t start = 0;
  for (;;) {
    size_t slash = s.find('/', start);
    raw.push_back(s.substr(start, slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  std::vector<std::string> out;
  for (size_t i = 0; i < raw.size(); ++i) {
    const bool last = i + 1 == raw.size();
    if (raw[i] == "." || raw[i] == "..") {
      if (raw[i] == ".." && out.size() > 1) out.pop_back();
      if (last) out.emplace_back();  // "a/b/.." names the folder a/
      continue;
    }
    out.push_back(raw[i]);
  }
  return out;
}

bool IsDrive(const std::string& seg) {
  return seg.size() == 2 && seg[1] == ':' && std::isalpha(static_cast<unsigned char>(seg[0]));
}

bool SameDrive(const std::string& a, const std::string& b) {
  return std::tolower(static_cast<unsigned char>(a[0])) ==
         std::tolower(static_cast<unsigned char>(b[0]));
}

}  // namespace

std::uint8_t SystemExtend::ToByte(std::string_view text) {
  return ToIntegral<std::uint8_t>(text, "an unsigned byte");
}
std::int32_t SystemExtend::ToInt32(std::string_view text) {
  return ToIntegral<std::int32_t>(text, "an Int32");
}
std::int64_t SystemExtend::ToInt64(std::string_view text) {
  return ToIntegral<std::int64_t>(text, "an Int64");
}

float SystemExtend::ToFloat(std::string_view text) {
  if (text.empty()) return 0;
  auto v = NumberFormat::ParseFloat(text, NumberCulture::Invariant());
  if (!v && !LooksDecimal(TrimSpace(text))) ThrowFormat(text);
  if (v && !std::isfinite(*v)) ThrowFormat(text);  // "Infinity" and "NaN" are no numbers here  // also refuses "Infinity" and "NaN"
  if (!v)
    throw Quor::OverflowError("Value was either too large or too small for a Single: \"" +
                              std::string(text) + "\"");
  return *v;
}

std::string SystemExtend::GetFileRelativePath(std::string_view file, std::string_view relativeDir) {
  if (file.empty() || relativeDir.empty()) return "";
  const fs::path f = FullPath(file);
  const std::string name = FolderName(FullPath(relativeDir));
  std::vector<std::string> stack;
  for (fs::path cur = f.parent_path(); !IsRoot(cur) && FolderName(cur) != name;
       cur = cur.parent_path())
    stack.push_back(FolderName(cur) + "/");
  return JoinPopped(stack) + f.filename().string();
}

std::string SystemExtend::GetDirRelativePath(std::string_view dir, std::string_view relativeDir) {
  if (dir.empty() || relativeDir.empty()) return "";
  const fs::path d = FullPath(dir);
  const fs::path r = FullPath(relativeDir);
  if (d.string().find(r.string()) == std::string::npos) return "";
  const std::string name = FolderName(r);
  std::vector<std::string> stack;
  for (fs::path cur = d; FolderName(cur) != name; cur = cur.parent_path()) {
    if (IsRoot(cur))
      throw Quor::InvalidOperationError("GetDirRelativePath: no folder named \"" + name +
                                        "\" above " + d.string());
    stack.push_back(FolderName(cur) + "/");
  }
  return JoinPopped(stack);
}

std::string SystemExtend::GetRelativePath(std::string_view fullPath, std::string_view rootPath) {
  if (fullPath.empty()) return "";
  const std::vector<std::string> target = Segments(fullPath);
  std::string root(rootPath);
  if (root.empty() || (root.back() != '/' && root.back() != '\\')) root += '/';
  std::vector<std::string> base = Segments(root);
  base.pop_back();  // the empty name after the trailing separator

  const std::string& t0 = target.front();
  const std::string& b0 = base.front();
  const bool drives = IsDrive(t0) && IsDrive(b0);
  if ((IsDrive(t0) || IsDrive(b0)) && !(drives && SameDrive(t0, b0))) {
    std::string out = t0;  // another drive: no relative form
    for (size_t i = 1; i < target.size(); ++i) out += "/" + target[i];
    return out;
  }

  // Common leading folders are dropped; each remaining root folder is one "../".
  const size_t targetDirs = target.size() - 1;
  size_t common = drives ? 1 : 0;
  while (common < base.size() && common < targetDirs && base[common] == target[common]) ++common;
  std::string out;
  for (size_t i = common; i < base.size(); ++i) out += "../";
  for (size_t i = common; i < target.size(); ++i)
    out += target[i] + (i + 1 < target.size() ? "/" : "");
  return out;
}

std::vector<std::string> SystemExtend::Connect(const std::vector<std::string>& array,
                                               const std::vector<std::string>& param) {
  std::vector<std::string> out;
  out.reserve(array.size() + param.size());
  out.insert(out.end(), array.begin(), array.end());
  out.insert(out.end(), param.begin(), param.end());
  return out;
}

bool SystemExtend::HaveAttr(const XmlAttributeCollection& attributes, std::string_view name) {
  return std::any_of(attributes.begin(), attributes.end(),
                     [&](const XmlAttribute& a) { return a.name == name; });
}

std::optional<std::int64_t> SystemExtend::ParseEnumNumber(std::string_view text) {
  if (!LooksIntegral(text)) return std::nullopt;
  return NumberFormat::ParseInt64(text);
}

std::string_view SystemExtend::Trim(std::string_view text) { return TrimSpace(text); }
