#include "resource/ResourceManager.h"

#include <stdexcept>

#include "core/EngineSetting.h"
#include "core/utils/DeviceUtils.h"
#include "platform/AssetBundle.h"
#include "resource/BundleConfig.h"
#include "resource/BundleMgr.h"
#include "resource/FileUtils.h"
#include "resource/ResPathMgr.h"

namespace Quor::Resource {

using Bundle::BundleConfig;
using Bundle::BundleMgr;

namespace {

std::string ReadText(const std::optional<std::vector<std::uint8_t>>& bytes, const std::string& name) {
  if (!bytes) throw std::runtime_error("file not found: " + name);
  return std::string(bytes->begin(), bytes->end());
}

bool EditorWithoutUpdate() {
  return Quor::Utils::DeviceUtils::IsEditor() && !EngineSetting::Inst()->OpenGameUpdate();
}

}  // namespace

void ResourceManager::PreloadManifest() { BundleMgr::Init(); }

void ResourceManager::DisposeAll() {
  BundleMgr::Reset();
  BundleConfig::Reset();
  platform::AssetBundle::UnloadAllAssetBundles(true);
}

std::optional<std::vector<std::uint8_t>> ResourceManager::LoadFileBytes(const std::string& relPath) {
  if (EditorWithoutUpdate()) return ResPathMgr::LoadSyncStreamingAssets(relPath);
  std::string full;
  switch (ResPathMgr::GetResourceFullPath(relPath, false, full)) {
    case ResourceFullPathType::InDocument:
      try {
        return ResPathMgr::ReadAllBytes(full);
      } catch (const std::exception&) {
        return std::nullopt;
      }
    case ResourceFullPathType::InApp:
      return ResPathMgr::LoadSyncStreamingAssets(relPath);
    case ResourceFullPathType::Invalid:
      break;
  }
  return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> ResourceManager::LoadInAppFileBytes(const std::string& relPath) {
  return ResPathMgr::LoadSyncStreamingAssets(relPath);
}

std::string ResourceManager::GetLocalVersion() { return ReadText(LoadFileBytes("version.txt"), "version.txt"); }
std::string ResourceManager::GetPackageVersion() {
  return ReadText(LoadInAppFileBytes("version.txt"), "version.txt");
}
std::string ResourceManager::GetLocalStage() { return ReadText(LoadFileBytes("stage"), "stage"); }
std::string ResourceManager::GetPackageStage() { return ReadText(LoadInAppFileBytes("stage"), "stage"); }

std::string ResourceManager::GetLocalConfig() {
  if (Quor::Utils::DeviceUtils::IsEditor()) {
    auto bytes = LoadInAppFileBytes("config.json");
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
  }
  auto bytes = LoadFileBytes(ResPathMgr::BundlePathRelative + "config.json");
  if (!bytes) return {};
  return Quor::Utils::FileUtils::Unzip(*bytes);
}

}  // namespace Quor::Resource
