#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quor::Resource::Bundle {

class BundleAsset;

// A loaded bundle's references: one per deep load and one per count of each
// cached entry taken from it.
struct BundleRefInfo {
  std::string RelPath;
  std::int32_t RefCount = 0;
  std::int64_t UsedAt = 0;
  // The cached entries taken from the bundle, each once, in no set order.
  std::vector<std::shared_ptr<BundleAsset>> AssetsSet;
};

}  // namespace Quor::Resource::Bundle
