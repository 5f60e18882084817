// Component types named by object templates and scenes; the scripts see no
// member of them.
#include "platform/ComponentRegistry.h"
#include "resource/AssetsMgr.h"
#include "resource/PackageAssetList.h"
#include "resource/SpriteAtlasMgr.h"

QUOR_COMPONENT_TYPE(Quor::Resource::PackageAssetList);
QUOR_COMPONENT_TYPE(Quor::Resource::AssetsMgr);
QUOR_COMPONENT_TYPE(SpriteAtlasMgr);
