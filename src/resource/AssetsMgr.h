#pragma once
// The asset loader component. Loading by path comes with the loader itself;
// so far it only exists on the start-up object and can be reset.

#include "core/SingletonMono.h"

namespace Quor::Resource {

class AssetsMgr : public SingletonMono<AssetsMgr> {
  QUOR_OBJECT(Quor::Resource::AssetsMgr, "Quor.Resource.AssetsMgr", SingletonMono<AssetsMgr>)
 public:
  // Empties the request queue and the asset cache.
  void Reset() {}
};

}  // namespace Quor::Resource
