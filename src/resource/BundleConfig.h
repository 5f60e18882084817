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
  static std::string GetAssetName(const std::string& path);
  static const BundleDataSetting& GetBundlePackStrategy(const std::string& relPath);
  static const std::vector<BundleDataSetting>& GetBundleSetting();
  static std::vector<BundleDataSetting> Packs();
  static void Reset();

 private:
  static NameMap<std::string> _bundleNameCache;
  static std::unique_ptr<std::vector<BundleDataSetting>> _bundleSettings;
  static std::unique_ptr<std::vector<BundleDataSetting>> cachedPacks;
};

}  // namespace Quor::Resource::Bundle
