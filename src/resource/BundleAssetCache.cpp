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
// Copied into the entry's own storage, which a recycled entry already has.
void SetBundlePath(BundleAsset& e, const std::string& relPath, const std::string& bundlePath) {
  e.BundlePath.assign(bundlePath.empty() ? relPath : bundlePath);
}

}  // namespace

// Entries come and go with their bundle by the hundred. A dropped entry
// waits, cleared but keeping its names' storage, for the next one made on
// the thread that dropped it: its bundle name is then copied in without an
// allocation, and an unload frees no burst of names.
void BundleAssetCache::DeleteEntry(BundleAsset* e) { delete e; }

void BundleAssetCache::Recycle(BundleAsset* e) {
  e->Clear();
  if (!SpareEntries::Give(e)) delete e;
}

std::shared_ptr<BundleAsset> BundleAssetCache::NewEntry() {
  BundleAsset* e = SpareEntries::Take();
  if (!e) e = new BundleAsset;
  return std::shared_ptr<BundleAsset>(e, &BundleAssetCache::Recycle, platform::BlockAllocator<BundleAsset>());
}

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
                                                   const std::string& bundlePath) {
  auto e = NewEntry();
  e->RelPath = relPath;
  SetBundlePath(*e, relPath, bundlePath);
  e->Object = std::move(obj);
  return Insert(std::move(e));
}

std::shared_ptr<BundleAsset> BundleAssetCache::Add(const std::string& relPath,
                                                   std::vector<std::shared_ptr<platform::Object>> objs,
                                                   const std::string& bundlePath) {
  auto e = NewEntry();
  e->RelPath = relPath;
  SetBundlePath(*e, relPath, bundlePath);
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
