#pragma once
// Maps a resource path to the file name of the bundle it was packed in, by
// the folder rules of "bundle.txt".

#include <memory>
#include <string>
#include <vector>

#include "resource/BundleDataSetting.h"
#include "resource/BundlePackStrategy.h"
#include "resource/NameMap.h"

namespace Quor::Resource::Bundle {

class BundleConfig {
 public:
  static constexpr const char* DirMark = "@1";
  static constexpr const char* FileMark = "@2";
  static constexpr const char* DefaultBundle = "default";
  static constexpr const char* BaseDir = "Assets/BundleResources";

  static const BundleDataSetting Default;
  static const BundleDataSetting DefaultBundlePackStrategy;

  // "" (and an error line) for a path under a NoBundle rule.
  static std::string GetBundleName(const std::string& path, bool nameStrip = false, bool cacheName = true);
  // GetBundleName with the name cached, as the cache holds it: no copy for
  // every asset taken. Valid until Reset.
  static const std::string& CachedBundleName(const std::string& path, bool nameStrip = false);
  static std::string GetAssetName(const std::string& path);
  static const BundleDataSetting& GetBundlePackStrategy(const std::string& relPath);
  static const std::vector<BundleDataSetting>& GetBundleSetting();
  static std::vector<BundleDataSetting> Packs();
  static void Reset();

 private:
  // The name the path's rule gives, "" for none (and an error line).
  static std::string MakeBundleName(const std::string& lowerPath, bool nameStrip);
  // Each name in its own allocation, so a reference stays valid as the map grows.
  static NameMap<std::unique_ptr<const std::string>> _bundleNameCache;
  static std::unique_ptr<std::vector<BundleDataSetting>> _bundleSettings;
  static std::unique_ptr<std::vector<BundleDataSetting>> cachedPacks;
};

}  // namespace Quor::Resource::Bundle
