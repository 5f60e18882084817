#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/BlockPool.h"
#include "platform/Object.h"
#include "resource/BundleAsset.h"
#include "resource/NameMap.h"

namespace Quor::Resource::Bundle {

class BundleAssetCache {
 public:
  using Map = NameMap<std::shared_ptr<BundleAsset>>;
  static const Map& Loaded() { return _loaded; }

  static std::shared_ptr<platform::Object> Get(const std::string& relPath);
  static std::optional<BundleAsset::ObjectList> GetAll(const std::string& relPath);
  // The bundle name is copied into the entry's storage, which an entry made
  // after another was dropped already has.
  static std::shared_ptr<BundleAsset> Add(const std::string& relPath, std::shared_ptr<platform::Object> obj,
                                          const std::string& bundlePath);
  static std::shared_ptr<BundleAsset> Add(const std::string& relPath,
                                          std::vector<std::shared_ptr<platform::Object>> objs,
                                          const std::string& bundlePath);
  static bool Release(const std::string& relPath);
  static void Del(const std::string& relPath);
  static bool Contains(const std::string& relPath);
  static void Clear();

  // The entry under the key, without counting (tests, BundleAsset::Del).
  static std::shared_ptr<BundleAsset> Entry(const std::string& relPath);

 private:
  friend class BundleAsset;
  static std::shared_ptr<BundleAsset> Insert(std::shared_ptr<BundleAsset> entry);
  // A new entry, a recycled one when this thread dropped one.
  static std::shared_ptr<BundleAsset> NewEntry();
  static void Recycle(BundleAsset* e);
  static void DeleteEntry(BundleAsset* e);
  using SpareEntries = platform::ThreadSpares<BundleAsset, &BundleAsset::nextSpare_, 2048, &DeleteEntry>;
  // Removes the entry's key when the cache still maps it to that entry.
  static void Forget(const BundleAsset* entry);
  static Map _loaded;
};

}  // namespace Quor::Resource::Bundle
