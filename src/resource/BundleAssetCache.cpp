#include "resource/BundleAssetCache.h"

#include <limits>

#include "core/utils/Common.h"
#include "platform/BlockPool.h"
#include "resource/BundleMgr.h"

namespace Quor::Resource::Bundle {

BundleAssetCache::Map BundleAssetCache::_loaded;

namespace {
void Increment(std::int32_t& n) {
  if (n < std::numeric_limits<std::int32_t>::max()) ++n;
}
// Two statements: a conditional of the const key and the moved name would
// be a const value, copied in.
void SetBundlePath(BundleAsset& e, const std::string& relPath, std::string bundlePath) {
  if (bundlePath.empty()) e.BundlePath = relPath;
  else e.BundlePath = std::move(bundlePath);
}

// Entries come and go with their bundle by the hundred.
std::shared_ptr<BundleAsset> NewEntry() {
  return std::allocate_shared<BundleAsset>(platform::BlockAllocator<BundleAsset>());
}
}  // namespace

std::shared_ptr<BundleAsset> BundleAssetCache::Entry(const std::string& relPath) {
  auto it = _loaded.find(relPath);
  return it == _loaded.end() ? nullptr : it->second;
}

std::shared_ptr<platform::Object> BundleAssetCache::Get(const std::string& relPath) {
  auto it = _loaded.find(relPath);
  if (it == _loaded.end() || !it->second) return nullptr;
  const auto& e = it->second;  // retaining touches no cache entry
  Increment(e->RefCount);
  e->UsedAt = Utils::Common::GetTimestamp();
  BundleMgr::RetainAt(e->BundlePath, e, e->UsedAt);
  return e->Object;
}

std::optional<BundleAsset::ObjectList> BundleAssetCache::GetAll(const std::string& relPath) {
  auto it = _loaded.find(relPath);
  if (it == _loaded.end() || !it->second) return std::nullopt;
  const auto& e = it->second;
  Increment(e->RefCount);
  e->UsedAt = Utils::Common::GetTimestamp();
  BundleMgr::RetainAt(e->BundlePath, e, e->UsedAt);
  return e->Objects();
}

std::shared_ptr<BundleAsset> BundleAssetCache::Insert(std::shared_ptr<BundleAsset> entry) {
  // The replaced entry's references stay counted on its bundle; it only
  // leaves that bundle's asset set, so unloading it cannot remove the new one.
  auto [it, fresh] = _loaded.try_emplace(entry->RelPath);
  if (!fresh && it->second) BundleMgr::ForgetAsset(it->second);
  entry->RefCount = 1;
  entry->UsedAt = Utils::Common::GetTimestamp();
  it->second = entry;
  BundleMgr::RetainAt(entry->BundlePath, entry, entry->UsedAt);
  return entry;
}

std::shared_ptr<BundleAsset> BundleAssetCache::Add(const std::string& relPath, std::shared_ptr<platform::Object> obj,
                                                   std::string bundlePath) {
  auto e = NewEntry();
  e->RelPath = relPath;
  SetBundlePath(*e, relPath, std::move(bundlePath));
  e->Object = std::move(obj);
  return Insert(std::move(e));
}

std::shared_ptr<BundleAsset> BundleAssetCache::Add(const std::string& relPath,
                                                   std::vector<std::shared_ptr<platform::Object>> objs,
                                                   std::string bundlePath) {
  auto e = NewEntry();
  e->RelPath = relPath;
  SetBundlePath(*e, relPath, std::move(bundlePath));
  // The second element for two or more, the only one for one, none for none.
  e->Object = objs.size() >= 2 ? objs[1] : (objs.size() == 1 ? objs[0] : nullptr);
  e->SetObjects(std::move(objs));
  return Insert(std::move(e));
}

bool BundleAssetCache::Release(const std::string& relPath) {
  auto it = _loaded.find(relPath);
  if (it == _loaded.end() || !it->second || it->second->RefCount <= 0) return false;
  const bool last = --it->second->RefCount == 0;
  // Held here: releasing the bundle may unload it and drop the entry.
  std::shared_ptr<BundleAsset> e = last ? std::move(it->second) : it->second;
  if (last) _loaded.erase(it);
  BundleMgr::ReleaseAsset(e, last);
  return true;
}

void BundleAssetCache::Del(const std::string& relPath) { _loaded.erase(relPath); }

void BundleAssetCache::Forget(const BundleAsset* entry) {
  auto it = _loaded.find(entry->RelPath);
  if (it != _loaded.end() && it->second.get() == entry) _loaded.erase(it);
}

bool BundleAssetCache::Contains(const std::string& relPath) { return _loaded.count(relPath) != 0; }

void BundleAssetCache::Clear() { _loaded.clear(); }

}  // namespace Quor::Resource::Bundle
