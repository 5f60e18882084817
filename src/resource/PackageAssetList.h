#pragma once
// A marker component of the package's authoring scenes; it carries no data.

#include "platform/MonoBehaviour.h"

namespace Quor::Resource {

class PackageAssetList : public platform::MonoBehaviour {
  QUOR_OBJECT(Quor::Resource::PackageAssetList, "Quor.Resource.PackageAssetList", platform::MonoBehaviour)
 protected:
  void Start() override;
};

}  // namespace Quor::Resource
