#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/Object.h"

namespace Quor::Resource::Bundle {

struct BundleRefInfo;

// One cached asset. Each reference it holds is also a reference to its bundle.
class BundleAsset {
 public:
  using ObjectList = std::span<const std::shared_ptr<platform::Object>>;

  std::string RelPath;     // the cache key
  std::string BundlePath;  // the bundle it came from
  std::shared_ptr<platform::Object> Object;
  // Every asset of a multi-asset entry; for a single asset, that one (Object).
  ObjectList Objects() const { return multi_ ? ObjectList(many_) : ObjectList(&Object, 1); }
  // Makes the entry a multi-asset one.
  void SetObjects(std::vector<std::shared_ptr<platform::Object>> objs) {
    many_ = std::move(objs);
    multi_ = true;
  }
  std::int64_t UsedAt = 0;
  std::int32_t RefCount = 0;

  // Removes the key from the cache, when the cache still maps it to this entry.
  void Del();

 private:
  friend class BundleMgr;
  friend class BundleAssetCache;
  // Back to a new entry's state, keeping the names' storage.
  void Clear();
  BundleAsset* nextSpare_ = nullptr;  // on a thread's list of dropped entries
  // No longer in a record's list (the list itself is handled by the caller).
  void Unlist() {
    bundleSlot_ = static_cast<std::size_t>(-1);
    record_ = nullptr;
  }
  // The record whose list holds it, and where, null when in none: its
  // references are counted there without a lookup by name.
  std::size_t bundleSlot_ = static_cast<std::size_t>(-1);
  BundleRefInfo* record_ = nullptr;
  // A single asset needs no list of its own.
  std::vector<std::shared_ptr<platform::Object>> many_;
  bool multi_ = false;
};

}  // namespace Quor::Resource::Bundle
