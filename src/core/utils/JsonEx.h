#pragma once
// JSON text to lists and dictionaries of a requested value type, over
// nlohmann/json (member order kept). Blank, malformed or too deeply nested
// text gives an empty collection (the last two also log an error); a
// well-formed text of another shape gives an empty collection as well.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/utils/Errors.h"

class JsonEx {
 public:
  // The reader's values: objects keep their member order.
  using Value = nlohmann::ordered_json;
  // Deepest nesting of arrays and objects a text may have; deeper text is
  // refused (logged) like malformed text.
  static constexpr int kMaxDepth = 128;
  // A dictionary value: the JSON value itself for T = Value, else T or null.
  template <class T>
  using Nullable = std::conditional_t<std::is_same_v<T, Value>, Value, std::optional<T>>;
  template <class T>
  using Dict = nlohmann::ordered_map<std::string, Nullable<T>>;

  // The elements of a JSON array; empty for anything else.
  static std::vector<Value> DeserializeJson(std::string_view text);

  // Every member of a top-level object, its value as T; a null value stays
  // null, a value of another type raises Quor::InvalidCastError. Empty for
  // blank text or a top-level value that is not an object.
  // T: Value, std::string, bool, an integer type, float or double.
  template <class T>
  static Dict<T> DeserializeToDict(std::string_view text) {
    Dict<T> out;
    auto parsed = Parse(text, "DeserializeToDict");
    if (!parsed || !parsed->is_object()) return out;
    auto& members = parsed->template get_ref<Value::object_t&>();
    out.reserve(members.size());
    for (auto& [key, value] : members) AppendMember(out, key, ToNullable<T>(std::move(value)));
    return out;
  }

  // DeserializeToDict<Value> as one JSON object: the parsed object itself,
  // its members not copied out (an empty object where that gives none).
  static Value DeserializeToObject(std::string_view text) {
    auto parsed = Parse(text, "DeserializeToDict");
    if (!parsed || !parsed->is_object()) return Value::object();
    return std::move(*parsed);
  }

  // Appends to an ordered map without its linear search for the key: for
  // the members of one parsed object, whose names are already unique.
  template <class Map, class V>
  static void AppendMember(Map& map, const std::string& key, V&& value) {
    static_cast<typename Map::Container&>(map).emplace_back(key, std::forward<V>(value));
  }

  // The array's elements when every one of them is a T (with T = Value any
  // array is); otherwise, and for blank text, an empty list.
  template <class T>
  static std::vector<T> DeserializeToList(std::string_view text) {
    std::vector<T> out;
    auto parsed = Parse(text, "DeserializeToList");
    if (!parsed || !parsed->is_array()) return out;
    out.reserve(parsed->size());
    for (auto& e : *parsed) {
      if (!Is<T>(e)) return {};
      out.push_back(As<T>(e));
    }
    return out;
  }

  // An array of objects to a list of dictionaries (as DeserializeToDict);
  // elements that are not objects are skipped.
  template <class TKey, class TValue>
    requires std::is_same_v<TKey, std::string>
  static std::vector<Dict<TValue>> DeserializeToListDict(std::string_view text) {
    std::vector<Dict<TValue>> out;
    auto parsed = Parse(text, "DeserializeToListDict");
    if (!parsed || !parsed->is_array()) return out;
    for (auto& e : *parsed) {
      if (!e.is_object()) continue;
      Dict<TValue>& d = out.emplace_back();
      for (auto& [key, value] : e.items()) d[key] = ToNullable<TValue>(value);
    }
    return out;
  }

  // Whether a JSON value reads as a T without loss.
  template <class T>
  static bool Is(const Value& v) {
    if constexpr (std::is_same_v<T, Value>) {
      return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
      return v.is_string();
    } else if constexpr (std::is_same_v<T, bool>) {
      return v.is_boolean();
    } else if constexpr (std::is_integral_v<T>) {
      if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
      if (v.is_number_integer()) {
        auto i = v.get<std::int64_t>();
        if constexpr (std::is_signed_v<T>)
          return i >= std::numeric_limits<T>::min() && i <= std::numeric_limits<T>::max();
        else
          return i >= 0 && static_cast<std::uint64_t>(i) <= std::numeric_limits<T>::max();
      }
      return false;
    } else if constexpr (std::is_floating_point_v<T>) {
      return v.is_number();
    } else {
      static_assert(sizeof(T) == 0, "JsonEx: unsupported value type");
    }
  }

 private:
  // Null for blank text; null and an error line for malformed text.
  static std::optional<Value> Parse(std::string_view text, const char* operation);

  template <class T>
  static T As(const Value& v) {
    if constexpr (std::is_same_v<T, Value>) return v;
    else return v.get<T>();
  }

  template <class T>
  static Nullable<T> ToNullable(Value&& v) {
    if constexpr (std::is_same_v<T, Value>) return std::move(v);
    else return ToNullable<T>(static_cast<const Value&>(v));
  }
  template <class T>
  static Nullable<T> ToNullable(const Value& v) {
    if constexpr (std::is_same_v<T, Value>) {
      return v;
    } else {
      if (v.is_null()) return std::nullopt;
      if (!Is<T>(v))
        throw Quor::InvalidCastError(std::string("Unable to cast a JSON ") + v.type_name() +
                                     " to the requested type");
      return As<T>(v);
    }
  }
};
