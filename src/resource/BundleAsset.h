#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Object.h"

namespace Quor::Resource::Bundle {

// One cached asset. Each reference it holds is also a reference to its bundle.
class BundleAsset : public std::enable_shared_from_this<BundleAsset> {
 public:
  std::string RelPath;     // the cache key
  std::string BundlePath;  // the bundle it came from
  std::shared_ptr<platform::Object> Object;
  std::vector<std::shared_ptr<platform::Object>> Objects;
  std::int64_t UsedAt = 0;
  std::int32_t RefCount = 0;

  // Removes the key from the cache, when the cache still maps it to this entry.
  void Del();

 private:
  friend class BundleMgr;
  // Where the entry sits in its bundle's asset list, checked against the
  // list before use (a list dropped by a reset leaves it stale).
  std::size_t bundleSlot_ = static_cast<std::size_t>(-1);
};

}  // namespace Quor::Resource::Bundle
