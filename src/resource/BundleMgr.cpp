#include "resource/BundleMgr.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "core/EngineSetting.h"
#include "core/utils/Common.h"
#include "core/utils/DeviceUtils.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/NameWords.h"
#include "resource/BundleAssetCache.h"
#include "resource/FileUtils.h"
#include "resource/TextCase.h"
#include "resource/ResPathMgr.h"

namespace Quor::Resource::Bundle {

using platform::AssetBundle;

BundleMgr::RefMap BundleMgr::_bundleRefs;
BundleMgr::BundleMap BundleMgr::_loadedBundles;
BundleMgr::RequestMap BundleMgr::_loadedRequests;
BundleMgr::RequestMap BundleMgr::_loadedTasks;
std::shared_ptr<AssetBundle> BundleMgr::_mainAssetBundle;
std::shared_ptr<platform::AssetBundleManifest> BundleMgr::_assetBundleManifest;
bool BundleMgr::_completingDependencies = false;
BundleMgr::BundleRefInfo* BundleMgr::_lastRecord = nullptr;

namespace {

bool IsEditor() { return Utils::DeviceUtils::IsEditor(); }

void FailedToLoad(const std::string& relPath) {
  platform::Debug::LogError("LoadBundleFromFile 文件加载失败，" + relPath);
}

}  // namespace

void BundleMgr::Init() {
  if (!EngineSetting::Inst()->UsedAssetBundle() || !platform::IsNull(_mainAssetBundle)) return;
  ResPathMgr::Instance();
  _mainAssetBundle = LoadBundleFromFile(ResPathMgr::BundlePlatformName());
  if (platform::IsNull(_mainAssetBundle)) {
    _mainAssetBundle.reset();
    return;
  }
  _assetBundleManifest = _mainAssetBundle->LoadAsset<platform::AssetBundleManifest>("AssetBundleManifest");
}

std::shared_ptr<AssetBundle> BundleMgr::LoadBundleFromFile(const std::string& relPath) {
  ResPathMgr::Instance();
  auto offset = static_cast<std::uint64_t>(Utils::FileUtils::FileOffset(relPath));
  std::string path = ResPathMgr::BundlePathRelative + relPath;
  auto registered = _loadedBundles.find(relPath);
  std::string file;
  if (IsEditor() && !EngineSetting::Inst()->OpenGameUpdate()) {
    if (registered != _loadedBundles.end()) return registered->second;
    file = ResPathMgr::GetPackagePath(path);
    if (file.empty() || !platform::Files::FileExists(file)) file.clear();
  } else {
    if (ResPathMgr::GetResourceFullPath(path, false, file) == ResourceFullPathType::Invalid) file.clear();
    else if (registered != _loadedBundles.end()) return registered->second;
  }
  if (file.empty()) {
    FailedToLoad(relPath);
    return nullptr;
  }
  auto bundle = AssetBundle::OpenBundle(file, offset);
  if (!bundle) FailedToLoad(relPath);  // a wrong prefix or a damaged file counts as missing
  return bundle;
}

bool BundleMgr::TryGet(const std::string& relPath, std::shared_ptr<AssetBundle>& bundle) {
  auto it = _loadedBundles.find(relPath);
  bundle = it == _loadedBundles.end() ? nullptr : it->second;
  return it != _loadedBundles.end();
}

void BundleMgr::Register(const std::string& relPath, const std::shared_ptr<AssetBundle>& bundle) {
  _loadedBundles.emplace(relPath, bundle);  // keeps a bundle registered meanwhile
}

std::shared_ptr<AssetBundle> BundleMgr::Load(const std::string& relPath, bool isDeep) {
  // Assets are mostly taken from one bundle after another.
  static size_t hint = 0;
  if (auto it = _loadedBundles.find(relPath, hint); it != _loadedBundles.end()) {
    auto bundle = it->second;
    // Registered by a routine that is still loading its dependencies: load
    // them now, so nothing is taken from the bundle before them.
    if (_loadedTasks.count(relPath) && !_completingDependencies) {
      _completingDependencies = true;
      for (const auto& dep : GetDependencies(relPath)) Load(dep, false);
      _completingDependencies = false;
    }
    if (isDeep) Retain(relPath, nullptr);
    return bundle;
  }
  if (auto req = _loadedRequests.find(relPath); req != _loadedRequests.end()) {
    // Finishes the pending open at once; the routine registers it when it resumes.
    return req->second->assetBundle();
  }
  auto bundle = LoadBundleFromFile(relPath);
  if (bundle) {
    Register(relPath, bundle);
    if (isDeep) Retain(relPath, nullptr);
    LoadDependencies(relPath);
  }
  return bundle;
}

platform::Routine BundleMgr::LoadAsync(std::string relPath, bool isDeep) {
  if (_loadedBundles.count(relPath)) {
    if (isDeep) Retain(relPath, nullptr);
    co_return;
  }
  if (_loadedTasks.count(relPath)) {
    while (_loadedTasks.count(relPath)) co_yield nullptr;
    // Counted here too: otherwise a dependency shared by two overlapping
    // loads would be counted once and unloaded under the other.
    if (isDeep && _loadedBundles.count(relPath)) Retain(relPath, nullptr);
    co_return;
  }
  ResPathMgr::Instance();
  std::string rel = ResPathMgr::BundlePathRelative + relPath;
  std::string file;
  if (IsEditor() && EngineSetting::Inst()->UsedAssetBundle()) {
    file = ResPathMgr::GetPackagePath(rel);
    if (file.empty()) co_return;
  } else if (ResPathMgr::GetResourceFullPath(rel, false, file) == ResourceFullPathType::Invalid) {
    co_return;
  }
  auto req = AssetBundle::OpenBundleAsync(file, static_cast<std::uint64_t>(Utils::FileUtils::FileOffset(relPath)));
  _loadedRequests[relPath] = req;
  _loadedTasks[relPath] = req;
  co_yield req;
  _loadedRequests.erase(relPath);
  auto bundle = req->assetBundle();
  // Destroyed means a Reset unloaded it meanwhile: register nothing.
  if (platform::IsNull(bundle)) {
    if (!bundle) FailedToLoad(relPath);
    _loadedTasks.erase(relPath);
    co_return;
  }
  Register(relPath, bundle);
  if (isDeep) Retain(relPath, nullptr);
  co_yield LoadDependenciesAsync(relPath).Share();
  _loadedTasks.erase(relPath);
}

void BundleMgr::LoadDependencies(const std::string& relPath) {
  for (const auto& dep : GetDependencies(relPath)) Load(dep, true);
}

platform::Routine BundleMgr::LoadDependenciesAsync(std::string relPath) {
  for (const auto& dep : GetDependencies(relPath)) co_yield LoadAsync(dep, true).Share();
}

std::vector<std::string> BundleMgr::GetDependencies(const std::string& relPath) {
  if (platform::IsNull(_assetBundleManifest)) return {};
  return _assetBundleManifest->GetAllDependencies(ToLowerAscii(relPath));
}

bool BundleMgr::ExistBundle(const std::string& relPath) {
  ResPathMgr::Instance();
  std::string path = ResPathMgr::BundlePathRelative + relPath;
  std::string full;
  if (!IsEditor() || EngineSetting::Inst()->OpenGameUpdate())
    return ResPathMgr::GetResourceFullPath(path, false, full) != ResourceFullPathType::Invalid;
  return ResPathMgr::TryGetInAppStreamingPath(path, false, full);
}

BundleMgr::BundleRefInfo* BundleMgr::Record(const std::string& relPath) {
  auto it = _bundleRefs.find(relPath);
  return it == _bundleRefs.end() ? nullptr : it->second.get();
}

BundleMgr::BundleRefInfo* BundleMgr::RecordOf(const BundleAsset& asset) {
  if (asset.record_ && platform::SameWords(asset.record_->RelPath, asset.BundlePath)) return asset.record_;
  return Record(asset.BundlePath);
}

std::int32_t BundleMgr::RefCount(const std::string& relPath) {
  const BundleRefInfo* info = Record(relPath);
  return info ? info->RefCount : 0;
}

void BundleMgr::Retain(const std::string& relPath, const std::shared_ptr<BundleAsset>& asset) {
  RetainAt(relPath, asset, Utils::Common::GetTimestamp());
}

void BundleMgr::RetainAt(const std::string& relPath, const std::shared_ptr<BundleAsset>& asset, std::int64_t now) {
  // An entry taken again counts on the record it is already listed in.
  BundleRefInfo* info =
      asset && asset->record_ && platform::SameWords(asset->record_->RelPath, relPath) ? asset->record_ : nullptr;
  // Assets are mostly taken from one bundle after another.
  if (!info && _lastRecord && platform::SameWords(_lastRecord->RelPath, relPath)) info = _lastRecord;
  if (!info) {
    auto [it, fresh] = _bundleRefs.try_emplace(relPath);
    if (fresh) {
      it->second = std::make_unique<BundleRefInfo>();
      it->second->RelPath = relPath;
    }
    info = it->second.get();
  }
  _lastRecord = info;
  if (info->RefCount < std::numeric_limits<std::int32_t>::max()) ++info->RefCount;
  info->UsedAt = now;
  if (asset) AddToSet(*info, asset);
}

// An entry is listed in one record at most, at the slot it keeps.
void BundleMgr::AddToSet(BundleRefInfo& info, const std::shared_ptr<BundleAsset>& asset) {
  if (asset->record_ == &info) return;
  if (asset->record_) RemoveFromSet(*asset->record_, asset);
  asset->bundleSlot_ = info.AssetsSet.size();
  asset->record_ = &info;
  info.AssetsSet.push_back(asset);
}

void BundleMgr::RemoveFromSet(BundleRefInfo& info, const std::shared_ptr<BundleAsset>& asset) {
  if (asset->record_ != &info) return;
  auto& list = info.AssetsSet;
  const size_t slot = asset->bundleSlot_;
  // Cleared first: the moves below may drop the last other hold on it.
  asset->Unlist();
  if (slot + 1 != list.size()) {
    list[slot] = std::move(list.back());
    list[slot]->bundleSlot_ = slot;
  }
  list.pop_back();
}

void BundleMgr::ForgetAsset(const std::shared_ptr<BundleAsset>& asset) {
  if (asset->record_) RemoveFromSet(*asset->record_, asset);
}

void BundleMgr::Release(const std::string& relPath) { ReleaseAt(Record(relPath), relPath); }

void BundleMgr::ReleaseAsset(const std::shared_ptr<BundleAsset>& asset, bool forget) {
  BundleRefInfo* info = RecordOf(*asset);
  if (forget && info) RemoveFromSet(*info, asset);
  ReleaseAt(info, asset->BundlePath);
}

void BundleMgr::ReleaseAt(BundleRefInfo* info, const std::string& relPath) {
  if (!info) {
    platform::Debug::LogError("Release 失败：文件不存在 " + relPath);
    return;
  }
  if (info->RefCount <= 0) {
    platform::Debug::LogError("Release 失败：文件引用计数小于1 " + relPath);
    return;
  }
  if (--info->RefCount == 0) {
    UnloadBundle(relPath);
    ReleaseDependencies(relPath);
  }
}

void BundleMgr::ReleaseDependencies(const std::string& relPath) {
  for (const auto& dep : GetDependencies(relPath)) {
    BundleRefInfo* info = Record(dep);
    if (!info) continue;
    if (info->RefCount > 0) --info->RefCount;
    if (info->RefCount == 0) {
      UnloadBundle(dep);
      ReleaseDependencies(dep);
    }
  }
}

void BundleMgr::UnloadBundle(const std::string& relPath) {
  if (BundleRefInfo* info = Record(relPath)) {
    std::vector<std::shared_ptr<BundleAsset>> assets;
    assets.swap(info->AssetsSet);
    for (const auto& a : assets) {
      a->Unlist();
      a->Del();
    }
  }
  if (auto it = _loadedBundles.find(relPath); it != _loadedBundles.end()) {
    auto bundle = it->second;
    _loadedBundles.erase(it);
    _lastRecord = nullptr;
    _bundleRefs.erase(relPath);
    if (!platform::IsNull(bundle)) bundle->Unload(true);
  }
}

void BundleMgr::Reset() {
  for (auto& [name, req] : _loadedRequests) {
    auto bundle = req->assetBundle();
    if (!platform::IsNull(bundle)) bundle->Unload(true);
  }
  _mainAssetBundle.reset();
  _assetBundleManifest.reset();
  // Entries still cached or held elsewhere must not point at the records.
  for (auto& [name, info] : _bundleRefs)
    for (const auto& a : info->AssetsSet) a->Unlist();
  _lastRecord = nullptr;
  _bundleRefs.clear();
  _loadedBundles.clear();
  _loadedRequests.clear();
  // _loadedTasks stays: a routine still running removes its own name.
}

}  // namespace Quor::Resource::Bundle
