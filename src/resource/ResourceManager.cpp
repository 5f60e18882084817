#include "resource/ResourceManager.h"

#include <stdexcept>

#include "core/EngineSetting.h"
#include "core/GateConfig.h"
#include "core/LuaModule.h"
#include "core/utils/DeviceUtils.h"
#include "core/utils/Errors.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/NumberFormat.h"
#include "platform/Runtime.h"
#include "platform/TextAsset.h"
#include "platform/Utf8.h"
#include "resource/BundleAssetCache.h"
#include "resource/BundleConfig.h"
#include "resource/BundleMgr.h"
#include "resource/FileUtils.h"
#include "resource/ResPathMgr.h"

namespace Quor::Resource {

using Bundle::BundleAssetCache;
using Bundle::BundleConfig;
using Bundle::BundleMgr;
using Bytes = ResourceManager::Bytes;

namespace {

std::string ReadText(const std::optional<Bytes>& bytes, const std::string& name) {
  if (!bytes) throw std::runtime_error("file not found: " + name);
  std::string text(bytes->begin(), bytes->end());
  if (size_t bad = platform::Utf8::FirstInvalid(text); bad != std::string::npos)
    throw std::runtime_error(name + " is not UTF-8 text (invalid byte at offset " + std::to_string(bad) + ")");
  return text;
}

bool EditorWithoutUpdate() {
  return Quor::Utils::DeviceUtils::IsEditor() && !EngineSetting::Inst()->OpenGameUpdate();
}

// The shared data files come from bundles everywhere but in the desktop
// editors with bundles switched off.
bool SharedFromBundles() {
  return !Quor::Utils::DeviceUtils::IsEditor() || EngineSetting::Inst()->UsedAssetBundle();
}

std::shared_ptr<AssetsMgr> Loader() { return AssetsMgr::Inst(); }

void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  for (size_t pos = 0; (pos = s.find(from, pos)) != std::string::npos; pos += to.size())
    s.replace(pos, from.size(), to);
}

bool StartsWithShared(const std::string& s) { return BundleConfig::GetAssetName(s).rfind("shared", 0) == 0; }

bool ValidUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    size_t n = platform::Utf8::SequenceLength(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// The text asset under the path, keeping the reference the load took; any
// other asset gives its reference back.
std::shared_ptr<platform::TextAsset> LoadTextAsset(const std::string& relPath) {
  auto obj = ResourceManager::LoadAsset(relPath);
  auto text = std::dynamic_pointer_cast<platform::TextAsset>(obj);
  if (obj && platform::IsNull(text)) {
    ResourceManager::Release(relPath);
    platform::Debug::LogError("not a text asset: " + relPath);
    return nullptr;
  }
  return text;
}

Bytes ToBytes(std::string_view s) { return Bytes(s.begin(), s.end()); }

// The binding layer's own module ships with it, never in bundles.
bool IsBindingUtilModule(std::string name) {
  ReplaceAll(name, "\\", "/");
  ReplaceAll(name, ".lua", "");
  return name == "util";
}

// "Luac/shared/<name>" for a shared data file in bundle mode.
std::string SharedAssetPath(std::string filePath, bool dropCsv) {
  ReplaceAll(filePath, "\\", "/");
  ReplaceAll(filePath, ".lua", "");
  ReplaceAll(filePath, ".sproto", "");
  if (dropCsv) ReplaceAll(filePath, ".csv", "");
  if (!StartsWithShared(filePath)) filePath = "shared/" + filePath;
  return "Luac/" + filePath;
}

// The editor's copy of a shared data file under the game folder.
std::optional<Bytes> ReadEditorShared(const std::string& rel, const std::string& filePath) {
  auto file = platform::JoinUnderRoot(LuaModule::ProjectRoot(), rel);
  if (file && platform::Files::FileExists(*file)) {
    if (auto bytes = platform::Files::ReadAllBytes(*file)) return bytes;
  }
  if (filePath != "emmy_core.lua") platform::Debug::LogError("未找到Shared文件：" + rel);
  return std::nullopt;
}

std::string UnzipOrEmpty(const std::optional<Bytes>& bytes, const std::string& relPath) {
  if (!bytes) return {};
  try {
    return Utils::FileUtils::Unzip(*bytes, Utils::FileUtils::kDocumentLimit, relPath);
  } catch (const std::exception& e) {
    platform::Debug::LogError("LoadAndUnzipFile " + relPath + ": " + e.what());
    return {};
  }
}

// A persistent path for writing, or the "write refused" error.
std::string DocumentTarget(const std::string& relPath) {
  auto target = platform::JoinUnderRoot(ResPathMgr::GetAppDataPath(), relPath);
  if (!target) {
    platform::Debug::LogError("write refused: " + relPath);
    throw HostError("write refused: " + relPath);
  }
  return target->string();
}

// A file that vanished or cannot be read since the lookup reads as missing.
std::optional<Bytes> ReadPersistent(const std::string& full) { return ResPathMgr::ReadAllBytes(full); }

platform::Routine LoadBundleRoutine(std::string name, ResourceManager::BundleCallback callback) {
  co_yield BundleMgr::LoadAsync(name, false).Share();
  std::shared_ptr<platform::AssetBundle> bundle;
  if (!BundleMgr::TryGet(name, bundle) || platform::IsNull(bundle)) {
    platform::Debug::LogError("LoadBundleAsync AssetBundle Is Null. \n bundleName:" + name);
    bundle = nullptr;
  }
  if (callback) callback(bundle);
}

}  // namespace

void ResourceManager::InstallSources() {
  GateConfig::SetSource({
      [] { return GetLocalStage(); },
      []() -> std::optional<std::string> { return GetLocalConfig(); },
      [] { return Quor::Utils::DeviceUtils::IsIos(); },
  });
  LuaModule::SetDeviceLoader([](const std::string& assetPath) -> std::optional<std::string> {
    auto text = LoadTextAsset(assetPath);
    if (!text) return std::nullopt;
    return std::string(text->Bytes());
  });
}

// ---- assets ---------------------------------------------------------------

ResourceManager::ObjectPtr ResourceManager::LoadAsset(const std::string& relPath) {
  return Loader()->LoadAsset(relPath, "");
}

std::shared_ptr<AsyncResItem> ResourceManager::LoadAssetAsync(const std::string& relPath,
                                                              AssetsMgr::LoadCallback callback) {
  return Loader()->LoadAssetAsync(relPath, std::move(callback));
}

ResourceManager::ObjectPtr ResourceManager::LoadUISound(const std::string& relPath) {
  return Loader()->LoadUISound(relPath, "");
}

std::shared_ptr<platform::Sprite> ResourceManager::LoadSprite(const std::string& atlasName,
                                                              const std::string& spriteName) {
  return Loader()->LoadSprite(atlasName, spriteName);
}

void ResourceManager::LoadSpriteAsync(const std::string& atlasName, const std::string& spriteName,
                                      AssetsMgr::SpriteCallback callback) {
  Loader()->LoadSpriteAsync(atlasName, spriteName, std::move(callback));
}

ResourceManager::ObjectPtr ResourceManager::Instantiate(const std::string& path) {
  return Loader()->Instantiate(path);
}

void ResourceManager::InstantiateObjAsync(const std::string& path, AssetsMgr::InstantiateCallback callback,
                                          const std::string& id) {
  Loader()->InstantiateObjAsync(path, std::move(callback), id);
}

void ResourceManager::InstantiateAsync(const std::string& path, AssetsMgr::InstantiateCallback callback,
                                       const std::string& callbackObj) {
  Loader()->InstantiateAsync(path, std::move(callback), callbackObj);
}

bool ResourceManager::ExistFile(const std::string& relPath, const std::string& extension) {
  return AssetsMgr::CheckExistFile(relPath, extension);
}

bool ResourceManager::Release(const std::string& relPath) {
  std::string key = BundleConfig::GetAssetName(relPath);
  if (!BundleAssetCache::Contains(key)) key = relPath;
  return BundleAssetCache::Release(key);
}

// ---- bundles --------------------------------------------------------------

void ResourceManager::PreloadManifest() { BundleMgr::Init(); }

std::shared_ptr<platform::AssetBundle> ResourceManager::Load(const std::string& relPath, bool isDeep) {
  // Scripts cannot release a bundle, so the flag is not passed on.
  (void)isDeep;
  return BundleMgr::Load(BundleConfig::GetBundleName(relPath, false, true), false);
}

void ResourceManager::LoadAsync(const std::string& relPath, BundleCallback callback) {
  Loader()->Run(LoadBundleRoutine(BundleConfig::GetBundleName(relPath, false, true), std::move(callback)));
}

void ResourceManager::UnloadBundle(const std::string& relPath) {
  BundleMgr::UnloadBundle(BundleConfig::GetBundleName(relPath, false, true));
}

void ResourceManager::DisposeAll() {
  BundleMgr::Reset();
  if (platform::Runtime::CurrentOrNull()) {
    AssetsMgr::Inst()->Reset();
  } else {  // no runtime, so no loader component: its queue and cache still go
    AssetsMgr::resAsyncLoadAsset.Clear();
    BundleAssetCache::Clear();
  }
  BundleConfig::Reset();
  platform::AssetBundle::UnloadAllAssetBundles(true);
}

// ---- texts and bytes --------------------------------------------------------

std::optional<Bytes> ResourceManager::LoadBytes(const std::string& relPath) {
  auto text = LoadTextAsset(relPath);
  if (!text) return std::nullopt;
  return ToBytes(text->Bytes());
}

std::optional<std::string> ResourceManager::LoadText(const std::string& relPath) {
  auto text = LoadTextAsset(relPath);
  if (!text) return std::nullopt;
  std::string_view t = text->Text();
  if (!ValidUtf8(t)) {
    platform::Debug::LogError("LoadText: not UTF-8 text: " + relPath);
    return std::nullopt;
  }
  return std::string(t);
}

std::vector<std::string> ResourceManager::SplitLines(const Bytes& bytes) {
  std::string text = platform::Files::DecodeText(bytes);
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c != '\n' && c != '\r') {
      line += c;
      continue;
    }
    lines.push_back(std::move(line));
    line.clear();
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

std::optional<std::vector<std::string>> ResourceManager::LoadAllLines(const std::string& relPath) {
  auto bytes = LoadBytes(relPath);
  if (!bytes) return std::nullopt;
  return SplitLines(*bytes);
}

std::optional<Bytes> ResourceManager::LoadSharedBytes(const std::string& filePath, const std::string& extension) {
  (void)extension;
  if (SharedFromBundles()) {
    if (IsBindingUtilModule(filePath)) return std::nullopt;
    return LoadBytes(SharedAssetPath(filePath, true));
  }
  return ReadEditorShared("Assets/Game/Scripts/LuaScripts/Shared/" + filePath, filePath);
}

std::optional<std::string> ResourceManager::LoadSharedText(const std::string& filePath) {
  if (SharedFromBundles()) {
    if (IsBindingUtilModule(filePath)) return std::nullopt;
    return LoadText(SharedAssetPath(filePath, false));
  }
  std::string rel = StartsWithShared(filePath) ? filePath : "Shared/" + filePath;
  auto bytes = ReadEditorShared("Assets/Game/Scripts/LuaScripts/" + rel, filePath);
  if (!bytes) return std::nullopt;
  return platform::Files::DecodeText(*bytes);
}

std::optional<std::vector<std::string>> ResourceManager::LoadSharedAllLines(const std::string& relPath) {
  auto bytes = LoadSharedBytes(relPath, "");
  if (!bytes) return std::nullopt;
  return SplitLines(*bytes);
}

// ---- plain files ------------------------------------------------------------

std::optional<Bytes> ResourceManager::LoadFileBytes(const std::string& relPath) {
  if (EditorWithoutUpdate()) return ResPathMgr::LoadSyncStreamingAssets(relPath);
  std::string full;
  switch (ResPathMgr::GetResourceFullPath(relPath, false, full)) {
    case ResourceFullPathType::InDocument:
      return ReadPersistent(full);
    case ResourceFullPathType::InApp:
      return ResPathMgr::LoadSyncStreamingAssets(relPath);
    case ResourceFullPathType::Invalid:
      break;
  }
  return std::nullopt;
}

std::optional<Bytes> ResourceManager::LoadDocFileBytes(const std::string& relPath) {
  if (EditorWithoutUpdate()) return ResPathMgr::LoadSyncStreamingAssets(relPath);
  std::string full;
  if (!ResPathMgr::TryGetDocumentResourcePath(relPath, false, full)) return std::nullopt;
  return ReadPersistent(full);
}

std::optional<Bytes> ResourceManager::LoadInAppFileBytes(const std::string& relPath) {
  return ResPathMgr::LoadSyncStreamingAssets(relPath);
}

std::string ResourceManager::LoadAndUnzipFile(const std::string& relPath) {
  return UnzipOrEmpty(LoadFileBytes(relPath), relPath);
}

std::string ResourceManager::LoadAndUnzipInAppFile(const std::string& relPath) {
  return UnzipOrEmpty(LoadInAppFileBytes(relPath), relPath);
}

void ResourceManager::CopyFiles(const std::string& relPath) {
  std::string destination = DocumentTarget(relPath);
  auto bytes = ResPathMgr::LoadSyncStreamingAssets(relPath);
  platform::Debug::LogError("CopyFiles:" + relPath + " -> " + destination);
  if (!bytes) throw HostError("CopyFiles: no packaged file " + relPath);
  Utils::FileUtils::WriteFile(destination, *bytes, false);
}

void ResourceManager::WriteDocFile(const std::string& relPath, const Bytes& content) {
  Utils::FileUtils::WriteFile(DocumentTarget(relPath), content, false);
}

// ---- the build description ----------------------------------------------------

std::string ResourceManager::GetLocalVersion() { return ReadText(LoadFileBytes(VersionFileName), VersionFileName); }
std::string ResourceManager::GetPackageVersion() {
  return ReadText(LoadInAppFileBytes(VersionFileName), VersionFileName);
}
std::string ResourceManager::GetLocalStage() { return ReadText(LoadFileBytes(StageFileName), StageFileName); }
std::string ResourceManager::GetPackageStage() { return ReadText(LoadInAppFileBytes(StageFileName), StageFileName); }

std::string ResourceManager::GetLocalCommitRecord() {
  ResPathMgr::Instance();
  std::string rel = ResPathMgr::BundlePathRelative + CommitRecordName;
  return ReadText(LoadFileBytes(rel), rel);
}

std::string ResourceManager::GetPackageCommitRecord() {
  ResPathMgr::Instance();
  std::string rel = ResPathMgr::BundlePathRelative + CommitRecordName;
  return ReadText(LoadInAppFileBytes(rel), rel);
}

std::string ResourceManager::GetLocalConfig() {
  if (Quor::Utils::DeviceUtils::IsEditor()) {
    auto bytes = LoadInAppFileBytes("config.json");
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
  }
  ResPathMgr::Instance();
  return UnzipOrEmpty(LoadFileBytes(ResPathMgr::BundlePathRelative + "config.json"), "config.json");
}

bool ResourceManager::IsBiggerThan(const std::string& cur, const std::string& oth) {
  auto parts = [](const std::string& v) {
    std::vector<int> out;
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
      if (start > v.size()) throw ParseError("version needs three parts: " + v);
      size_t dot = v.find('.', start);
      std::string_view part = std::string_view(v).substr(start, dot == std::string::npos ? v.npos : dot - start);
      auto n = platform::NumberFormat::ParseInt(part);
      if (!n) throw ParseError("version part is not a number: " + v);
      out.push_back(*n);
      start = dot == std::string::npos ? v.size() + 1 : dot + 1;
    }
    return out;
  };
  auto a = parts(cur), b = parts(oth);
  for (int i = 0; i < 3; ++i) {
    if (a[i] > b[i]) return true;
    if (a[i] < b[i]) return false;
  }
  return false;
}

}  // namespace Quor::Resource
