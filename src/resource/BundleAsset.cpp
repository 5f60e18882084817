#include "resource/BundleAsset.h"

#include "resource/BundleAssetCache.h"

namespace Quor::Resource::Bundle {

void BundleAsset::Del() {
  // A newer entry under the same key belongs to someone else.
  BundleAssetCache::Forget(this);
}

}  // namespace Quor::Resource::Bundle
