#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Asset.h"

namespace platform {

// The dependency manifest: {"bundles": {"<name>": ["<direct dep>", ...]}}.
class AssetBundleManifest : public Asset {
  QUOR_OBJECT(platform::AssetBundleManifest, "Engine.AssetBundleManifest", Asset)
 public:
  using DependencyMap = std::map<std::string, std::vector<std::string>, std::less<>>;
  AssetBundleManifest(std::string name, DependencyMap direct)
      : Asset(std::move(name), AssetKind::Manifest), direct_(std::move(direct)) {}

  // Null with *error set for a payload that is not such a document.
  static std::shared_ptr<AssetBundleManifest> Parse(std::string name, std::string_view json,
                                                    std::string* error = nullptr);
  std::string ToJson() const;

  // Breadth-first from the declared list: every bundle reachable, once, in
  // first-seen order, without the bundle itself; cycles end the walk.
  std::vector<std::string> GetAllDependencies(std::string_view bundle) const;
  std::vector<std::string> GetDirectDependencies(std::string_view bundle) const;
  std::vector<std::string> GetAllAssetBundles() const;
  std::shared_ptr<Asset> Clone() const override;

 private:
  DependencyMap direct_;
};

}  // namespace platform
