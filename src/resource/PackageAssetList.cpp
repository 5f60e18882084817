#include "resource/PackageAssetList.h"

namespace Quor::Resource {

void PackageAssetList::Start() {}

}  // namespace Quor::Resource
