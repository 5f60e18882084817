/*
 * Copies assets and lists their unresolved references; a clone gets its own payload, then shares
 * the reference targets and records the original as its source.
 */
#include "platform/Asset.h"

namespace platform {

std::vector<AssetReference> Asset::MissingReferences() const {
  std::vector<AssetReference> out;
  for (const auto& r : refs_)
    if (r.Missing()) out.push_back(r);
  return out;
}

std::shared_ptr<Asset> PrefabAsset::Clone() const {
  auto c = std::make_shared<PrefabAsset>(Name(), doc_);
  c->CopyLinksFrom(*this);
  return c;
}

std::shared_ptr<Asset> RawAsset::Clone() const {
  auto c = std::make_shared<RawAsset>(Name(), Kind(), bytes_);
  c->CopyLinksFrom(*this);
  return c;
}

}  // namespace platform
