#pragma once
// Built-in resources: a read-only folder of the application package holding
// one JSON document per resource, keyed by path without extension
// ("Setting/EngineSetting" is <root>/Setting/EngineSetting.json). Each
// document is a JSON object of field values; an optional "$type" member
// names its data-asset type (see DataAssetTypes). A resource stays loaded, and every load returns
// the same object, until it is unloaded.

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/DataAsset.h"
#include "platform/Object.h"

namespace platform {

class Resources {
 public:
  static void SetRoot(std::filesystem::path root);
  static std::filesystem::path Root();

  // Null when missing, of another type, or malformed (malformed logs an error).
  static std::shared_ptr<Object> Load(std::string_view path, const TypeInfo& type);
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    DataAssetTypes::EnsureRegistered<T>();
    return std::static_pointer_cast<T>(Load(path, T::StaticType()));
  }

  // Every resource of the type under folder ("" = the whole root), with its
  // subfolders, sorted by asset name (then by path).
  static std::vector<std::shared_ptr<Object>> LoadAll(std::string_view folder, const TypeInfo& type);
  template <class T>
  static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
    DataAssetTypes::EnsureRegistered<T>();
    std::vector<std::shared_ptr<T>> out;
    for (auto& o : LoadAll(folder, T::StaticType())) out.push_back(std::static_pointer_cast<T>(o));
    return out;
  }

  // Forgets and destroys one loaded resource.
  static void UnloadAsset(const std::shared_ptr<Object>& asset);
  // Frees loaded resources nobody else holds; returns how many.
  static size_t UnloadUnusedAssets();
  static int UnloadUnusedAssetsCalls();
  static size_t LoadedCount();
  // Forgets and destroys every loaded resource (between tests, at shutdown).
  static void UnloadAll();
};

}  // namespace platform
