#include "resource/BundleAsset.h"

#include "resource/BundleAssetCache.h"

namespace Quor::Resource::Bundle {

void BundleAsset::Del() {
  // A newer entry under the same key belongs to someone else.
  if (BundleAssetCache::Entry(RelPath).get() == this) BundleAssetCache::Del(RelPath);
}

}  // namespace Quor::Resource::Bundle
