#pragma once
// Loads bundle files persistent-first at the header offset, with every
// dependency the manifest lists, counts references per bundle and unloads a
// bundle with its objects when its count reaches zero.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/AssetBundle.h"
#include "platform/AssetBundleManifest.h"
#include "platform/Routine.h"
#include "resource/BundleAsset.h"
#include "resource/BundleRefInfo.h"
#include "resource/NameMap.h"

namespace Quor::Resource::Bundle {

class BundleMgr {
 public:
  using BundleRefInfo = Bundle::BundleRefInfo;

  BundleMgr() = delete;

  static void Init();
  static std::shared_ptr<platform::AssetBundle> Load(const std::string& relPath, bool isDeep);
  // Run it (a routine on the asset loader), then ask TryGet.
  static platform::Routine LoadAsync(std::string relPath, bool isDeep);
  static bool TryGet(const std::string& relPath, std::shared_ptr<platform::AssetBundle>& bundle);
  static bool ExistBundle(const std::string& relPath);
  static std::shared_ptr<platform::AssetBundle> LoadBundleFromFile(const std::string& relPath);
  static void LoadDependencies(const std::string& relPath);
  static platform::Routine LoadDependenciesAsync(std::string relPath);
  static std::vector<std::string> GetDependencies(const std::string& relPath);
  static void Retain(const std::string& relPath, const std::shared_ptr<BundleAsset>& asset);
  static void Release(const std::string& relPath);
  static void ReleaseDependencies(const std::string& relPath);
  static void UnloadBundle(const std::string& relPath);
  static void Reset();

  // Records stay at one address: a cached entry points at its bundle's.
  using RefMap = NameMap<std::unique_ptr<BundleRefInfo>>;
  using BundleMap = NameMap<std::shared_ptr<platform::AssetBundle>>;
  using RequestMap = NameMap<std::shared_ptr<platform::AssetBundleCreateRequest>>;
  static const RefMap& BundleRefInfos() { return _bundleRefs; }
  static const BundleMap& Loaded() { return _loadedBundles; }
  // Count of a bundle, 0 when it has no entry.
  static std::int32_t RefCount(const std::string& relPath);
  static bool IsLoading(const std::string& relPath) { return _loadedTasks.count(relPath) != 0; }
  static const std::shared_ptr<platform::AssetBundleManifest>& Manifest() { return _assetBundleManifest; }

 private:
  friend class BundleAssetCache;
  static void Register(const std::string& relPath, const std::shared_ptr<platform::AssetBundle>& bundle);
  // Retain with the time the caller already read.
  static void RetainAt(const std::string& relPath, const std::shared_ptr<BundleAsset>& asset, std::int64_t now);
  static void ForgetAsset(const std::shared_ptr<BundleAsset>& asset);
  // One reference of the entry's bundle dropped; forget also takes the entry
  // out of the bundle's assets (its own count reached zero).
  static void ReleaseAsset(const std::shared_ptr<BundleAsset>& asset, bool forget);
  static void AddToSet(BundleRefInfo& info, const std::shared_ptr<BundleAsset>& asset);
  static void RemoveFromSet(BundleRefInfo& info, const std::shared_ptr<BundleAsset>& asset);
  static void ReleaseAt(BundleRefInfo* info, const std::string& relPath);
  static BundleRefInfo* Record(const std::string& relPath);
  // The record an entry's references count on, or null.
  static BundleRefInfo* RecordOf(const BundleAsset& asset);

  static RefMap _bundleRefs;
  static BundleMap _loadedBundles;
  static RequestMap _loadedRequests;
  static RequestMap _loadedTasks;
  static std::shared_ptr<platform::AssetBundle> _mainAssetBundle;
  static std::shared_ptr<platform::AssetBundleManifest> _assetBundleManifest;
  static bool _completingDependencies;
  static BundleRefInfo* _lastRecord;  // the record last counted on, null once any is dropped
};

}  // namespace Quor::Resource::Bundle
