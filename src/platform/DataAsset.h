#pragma once
// The engine's serialized data asset, and the registry that lets built-in
// resources name data-asset types: a factory (an object with its defaults)
// and a JSON reader per type.

#include <functional>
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
// wrong kind throws nlohmann::json::type_error, which the loader reports.
template <class T>
void ReadField(const nlohmann::json& doc, const char* member, T& field) {
  auto it = doc.find(member);
  if (it != doc.end()) field = it->template get<T>();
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
