#pragma once
// Conversions of texts to numbers, relative paths between files and folders,
// array helpers and the null test that treats destroyed engine objects as
// null. Numbers parse the same on every device (no culture); paths use "/".

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <queue>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Object.h"

struct XmlAttribute {
  std::string name;
  std::string value;
};
using XmlAttributeCollection = std::vector<XmlAttribute>;

class SystemExtend {
 public:
  // Empty text gives 0. Otherwise optional surrounding white space, an
  // optional sign and decimal digits (ToFloat also a "." fraction and an
  // exponent). Bad text raises Quor::ParseError, a value out of the type's
  // range Quor::OverflowError.
  static std::uint8_t ToByte(std::string_view text);
  static std::int32_t ToInt32(std::string_view text);
  static std::int64_t ToInt64(std::string_view text);
  static float ToFloat(std::string_view text);

  // The file's path below the nearest ancestor folder named like relativeDir
  // ("c/d.txt" for /a/b/c/d.txt against a folder b). Without such a folder the
  // walk ends at the root and gives the whole path without its leading "/".
  // Empty when either argument is empty.
  static std::string GetFileRelativePath(std::string_view file, std::string_view relativeDir);
  // The folder's path below relativeDir, each name followed by "/" ("b/c/"
  // for /a/b/c against /a; "" for the folder itself). Empty when either is
  // empty or dir's full path does not contain relativeDir's. Raises
  // Quor::InvalidOperationError when the walk reaches the root without
  // meeting a folder of that name.
  static std::string GetDirRelativePath(std::string_view dir, std::string_view relativeDir);
  // The relative reference of fullPath against the folder rootPath, segment
  // by segment ("../x/y"), with "/" separators and no escaping. "\" in the
  // input reads as "/". Paths on different drives give fullPath itself.
  static std::string GetRelativePath(std::string_view fullPath, std::string_view rootPath);

  static std::vector<std::string> Connect(const std::vector<std::string>& array,
                                          const std::vector<std::string>& param);
  static bool HaveAttr(const XmlAttributeCollection& attributes, std::string_view name);

  // True for null and for destroyed engine objects; any other object is not null.
  static bool IsNull(std::nullptr_t) { return true; }
  static bool IsNull(const platform::Object* o) { return platform::IsNull(o); }
  template <class T>
  static bool IsNull(const T* o) {
    if constexpr (std::is_base_of_v<platform::Object, T>)
      return platform::IsNull(static_cast<const platform::Object*>(o));
    else
      return o == nullptr;
  }
  template <class T>
  static bool IsNull(const std::shared_ptr<T>& o) {
    return IsNull(o.get());
  }
  template <class T>
  static bool IsNull(const std::weak_ptr<T>& o) {
    return IsNull(o.lock().get());
  }

  template <class T>
  static bool TryDequeue(std::queue<T>& queue, T& result) {
    if (queue.empty()) {
      result = T{};
      return false;
    }
    result = std::move(queue.front());
    queue.pop();
    return true;
  }

  template <class T, class Pred>
  static T Find(const std::vector<T>& array, Pred&& match) {
    for (const T& e : array)
      if (match(e)) return e;
    return T{};
  }

  template <class T, class Pred>
  static std::vector<T> FindAll(const std::vector<T>& array, Pred&& match) {
    std::vector<T> out;
    for (const T& e : array)
      if (match(e)) out.push_back(e);
    return out;
  }

  // One element per text: the member of that name (case-sensitive) or
  // number; a text that is neither gives the zero value.
  template <class T>
    requires std::is_enum_v<T>
  static std::vector<T> ToEnumArray(const std::vector<std::string>& texts,
                                    std::span<const std::pair<std::string_view, T>> members) {
    std::vector<T> out;
    out.reserve(texts.size());
    for (const std::string& text : texts) out.push_back(ParseEnum(text, members));
    return out;
  }

  template <class Seq, class Action>
  static void ForEach(const Seq& sequence, Action&& action) {
    for (const auto& e : sequence) action(e);
  }

 private:
  static std::optional<std::int64_t> ParseEnumNumber(std::string_view text);
  template <class T>
  static T ParseEnum(std::string_view text,
                     std::span<const std::pair<std::string_view, T>> members) {
    std::string_view trimmed = Trim(text);
    for (const auto& [name, value] : members)
      if (name == trimmed) return value;
    if (auto n = ParseEnumNumber(trimmed)) return static_cast<T>(*n);
    return T{};
  }
  static std::string_view Trim(std::string_view text);
};
