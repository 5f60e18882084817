#pragma once
#include <memory>
#include <string>
#include <vector>

#include "resource/ResItemInfo.h"

namespace Quor::Resource::Bundle {

// The rules document "bundle.txt": read once, sorted deepest folder first.
class BundleDataItem {
 public:
  static constexpr const char* ConfigPath = "Assets/BundleResources/ConfigBundle/bundle.txt";
  static std::unique_ptr<std::vector<ResItemInfo>> BundleItems;  // null until read

  static const std::vector<ResItemInfo>& GetConfig();
  static std::vector<ResItemInfo> GetConfigByPath(const std::string& path);
  // The third argument is ignored: the config bundle always has its MD5 name.
  static std::string LoadBundleConfig(const std::string& dirName, const std::string& assetName, bool isMD5);
  static std::vector<ResItemInfo> DeserializeResItem(const std::string& json);
  static void AppendResItems(const std::vector<ResItemInfo>& items);
  // Longer DirPath first; equal lengths: the ordinally greater first.
  static int SortFunc(const ResItemInfo& a, const ResItemInfo& b);
};

}  // namespace Quor::Resource::Bundle
