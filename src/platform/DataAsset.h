#pragma once
// The engine's serialized data asset, and the registry that lets built-in
// resources name data-asset types: a factory (an object with its defaults)
// and a JSON reader per type.

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/Object.h"

namespace platform {

class DataAsset : public Object {
  QUOR_OBJECT(DataAsset, "Engine.DataAsset", Object)
 public:
  using Object::Object;
};

// Reads one member into a field when the document has it; a member of the
// wrong kind throws nlohmann::json::type_error, and a number outside the
// field's range std::out_of_range, which the loader reports.
template <class T>
void ReadField(const nlohmann::json& doc, const char* member, T& field) {
  auto it = doc.find(member);
  if (it == doc.end()) return;
  if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
    // get<T>() converts a float or a wider integer without a range check.
    bool fits = true;
    if (it->is_number_float()) {
      const double d = it->template get<double>();
      fits = std::isfinite(d) && d >= static_cast<double>(std::numeric_limits<T>::min()) &&
             d < static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
    } else if (it->is_number_unsigned()) {
      fits = it->template get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    } else if (it->is_number_integer()) {
      const auto v = it->template get<std::int64_t>();
      fits = std::is_signed_v<T> ? v >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
                                       v <= static_cast<std::int64_t>(std::numeric_limits<T>::max())
                                 : v >= 0 && static_cast<std::uint64_t>(v) <= std::numeric_limits<T>::max();
    }
    if (!fits) throw std::out_of_range(std::string("\"") + member + "\" is out of range: " + it->dump());
  }
  field = it->template get<T>();
}

// A data asset that reads its own fields: void ReadJson(const nlohmann::json&).
template <class T>
concept ReadsJson = requires(T& t, const nlohmann::json& j) { t.ReadJson(j); };

class DataAssetTypes {
 public:
  using Factory = std::function<std::shared_ptr<DataAsset>()>;
  // Applies the members of a document (a JSON object) to a fresh asset.
  using Reader = std::function<void(DataAsset&, const nlohmann::json&)>;
  struct Entry {
    const TypeInfo* type = nullptr;
    Factory create;
    Reader read;
  };

  // Registering a type again replaces its entry.
  static void Register(const TypeInfo& type, Factory create, Reader read);
  template <class T>
  static void Register(std::function<void(T&, const nlohmann::json&)> read) {
    Register(
        T::StaticType(), [] { return std::make_shared<T>(); },
        [read = std::move(read)](DataAsset& a, const nlohmann::json& j) { read(static_cast<T&>(a), j); });
  }

  template <ReadsJson T>
  static void Register() {
    Register<T>([](T& t, const nlohmann::json& j) { t.ReadJson(j); });
  }
  // Registers a type that reads its own fields on first use, so typed loads
  // need no registration call at start-up.
  template <class T>
  static void EnsureRegistered() {
    if constexpr (ReadsJson<T>)
      if (!Find(T::StaticType())) Register<T>();
  }

  // By full dotted name, or by simple name when that is unique.
  static const Entry* Find(std::string_view name);
  static const Entry* Find(const TypeInfo& type);
  // A new asset of a registered type with its defaults, or null.
  static std::shared_ptr<DataAsset> Create(std::string_view typeName);
  template <class T>
  static std::shared_ptr<T> Create() {
    EnsureRegistered<T>();
    return std::static_pointer_cast<T>(Create(T::StaticType().fullName));
  }
};

}  // namespace platform
