// Named by the package's authoring scenes; the scripts see no member of it.
#include "platform/ComponentRegistry.h"
#include "resource/PackageAssetList.h"

QUOR_COMPONENT_TYPE(Quor::Resource::PackageAssetList);
