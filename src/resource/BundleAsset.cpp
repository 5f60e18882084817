#include "resource/BundleAsset.h"

#include "resource/BundleAssetCache.h"

namespace Quor::Resource::Bundle {

void BundleAsset::Del() {
  // A newer entry under the same key belongs to someone else.
  BundleAssetCache::Forget(this);
}

void BundleAsset::Clear() {
  RelPath.clear();
  BundlePath.clear();
  Object.reset();
  std::vector<std::shared_ptr<platform::Object>>().swap(many_);
  multi_ = false;
  UsedAt = 0;
  RefCount = 0;
  Unlist();
}

}  // namespace Quor::Resource::Bundle
