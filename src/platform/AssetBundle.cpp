/*
 * Opens bundle files, finds their entries by name and turns each entry into an object the first
 * time it is asked for. OpenBundle reads the file, decodes its index and puts the new bundle in a
 * process-wide list; asynchronous requests wait in a second list until AdvanceFrame or a read of
 * their result finishes them. Loading goes from Find, which probes hash tables, to Materialise,
 * which builds the object, caches it and links its references. Those links reach only bundles in
 * the loaded list at that moment, so dependencies must be opened before the assets that use them
 * are loaded. Unload empties the cache and takes the bundle off the list.
 */
#include "platform/AssetBundle.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/AssetBundleManifest.h"
#include "platform/BlockPool.h"
#include "platform/DataAsset.h"
#include "platform/Log.h"
#include "platform/NameWords.h"
#include "platform/SpriteAtlas.h"
#include "platform/SpriteAtlasManager.h"
#include "platform/AudioClip.h"
#include "platform/TextAsset.h"

namespace platform {

namespace {

struct BundleState {
  // These are owning pointers: an open bundle stays alive until Unload even if no caller keeps it.
  std::vector<std::shared_ptr<AssetBundle>> loaded;  // open order
  std::vector<std::shared_ptr<AssetBundleCreateRequest>> pending;
  std::map<std::string, int, std::less<>> opens;
  bool strict = true;
  int asyncFrames = 1;
  AssetBundle::PackageReader packageReader;
};

// Never destroyed: owners held in other statics unload their bundles during
// exit, after a function-local static here could already be gone.
BundleState& State() {
  static BundleState* s = new BundleState;
  return *s;
}

std::string_view LastSegment(std::string_view s) {
  auto slash = s.rfind('/');
  return slash == std::string_view::npos ? s : s.substr(slash + 1);
}

// Bundle names match under ASCII case folding.
bool SameName(std::string_view a, std::string_view b) { return SameWords(a, b, LowerWord); }
std::uint64_t NameHash(std::string_view s) { return HashWords(s, LowerWord); }

// Marks a segment slot whose key occurs more than once. It takes the top bit of the 32-bit value,
// so entry numbers must stay below it.
constexpr std::uint32_t kShared = 0x80000000u;

// A slot holds the top half of its key's hash above the entry number + 1
// (0: free), so most probes compare no name.
std::uint32_t Value(std::uint64_t slot) { return static_cast<std::uint32_t>(slot); }
// For example, hash 0x1234567800000ABC with value 5 (entry 4) gives 0x1234567800000005. As an
// occupied slot's value is at least 1, it can't be mistaken for a free one.
std::uint64_t Slot(std::uint64_t hash, std::uint32_t value) { return (hash & ~0xFFFFFFFFull) | value; }

// The slot of key in table (a power of two in size): its own, or the free
// slot where it would go. keyOf gives the key an occupied slot holds.
template <class KeyOf>
size_t Probe(const std::vector<std::uint64_t>& table, std::string_view key, std::uint64_t hash, KeyOf keyOf) {
  // The low hash bits pick the starting slot and the high bits are the tag, so keys that collide
  // on position usually still differ in tag. The mask replaces a modulo only because the size is a
  // power of two.
  const size_t mask = table.size() - 1;
  const std::uint64_t tag = hash >> 32;
  // Steps wrap round: in a table of 8, slot 7 is followed by (7 + 1) & 7 = 0. The loop has no
  // other bound, so it needs at least one free slot to end on a missing key; TableSize provides
  // it.
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const std::uint64_t v = table[i];
    if (v == 0) return i;
    if ((v >> 32) == tag && SameName(keyOf((Value(v) & ~kShared) - 1), key)) return i;
  }
}

}  // namespace

// container_ is cut from bytes_, and loaded_ takes its size from the moved-in entries_, so the
// order in which the members are declared in the class matters. The views in index must still be
// valid once the file has been moved into bytes_.
AssetBundle::AssetBundle(std::string path, MappedFile bytes, size_t offset, BundleIndex index)
    : Object(std::string(index.name)),
      path_(std::move(path)),
      bytes_(std::make_shared<const MappedFile>(std::move(bytes))),
      container_(bytes_->Bytes().substr(offset)),
      scene_(index.sceneBundle),
      entries_(std::move(index.assets)),
      scenes_(std::move(index.scenes)),
      loaded_(entries_.size()) {
  // Leaves the name table empty, which Probe could not handle because its mask would wrap; Find
  // returns early on the same condition.
  if (entries_.empty()) return;
  byName_.assign(TableSize(), 0);
  auto name = [this](size_t i) { return entries_[i].name; };
  for (size_t i = 0; i < entries_.size(); ++i) {
    const std::uint64_t h = NameHash(name(i));
    std::uint64_t& full = byName_[Probe(byName_, name(i), h, name)];
    if (full == 0) full = Slot(h, static_cast<std::uint32_t>(i + 1));  // a repeated name keeps its first entry
  }
}

size_t AssetBundle::TableSize() const {
  // At least twice as many slots as entries keeps half the table free: 3 entries go 2, 4, 8 and
  // get 8 slots, and 1 entry gets 2.
  size_t slots = 2;
  while (slots < entries_.size() * 2) slots *= 2;
  return slots;
}

// Most lookups name the full stored name, so the segment table waits for
// the first one that does not.
void AssetBundle::IndexSegments() const {
  bySegment_.assign(TableSize(), 0);
  auto segment = [this](size_t i) { return LastSegment(entries_[i].name); };
  for (size_t i = 0; i < entries_.size(); ++i) {
    const std::uint64_t h = NameHash(segment(i));
    std::uint64_t& seg = bySegment_[Probe(bySegment_, segment(i), h, segment)];
    // With "ui/icon" as entry 0 and "hud/icon" as entry 1, the slot's value is first 1 and then
    // 0x80000001. The flag stays set for further repeats, and Find then treats "icon" as absent
    // instead of picking one.
    seg = seg == 0 ? Slot(h, static_cast<std::uint32_t>(i + 1)) : (seg | kShared);
  }
}

namespace {

// The whole file, or nullopt with the reason.
std::optional<MappedFile> ReadBundleFile(const std::string& path, std::string& why) {
  static const std::string jar = "jar:file://";
  static const std::string assets = "!/assets/";
  if (path.rfind(jar, 0) == 0 && path.find(assets) != std::string::npos) {
    const auto& reader = State().packageReader;
    auto bytes = reader ? reader(path.substr(path.find(assets) + assets.size())) : std::nullopt;
    if (!bytes) {
      why = "file not found";
      return std::nullopt;
    }
    return MappedFile::FromBytes(std::move(*bytes));
  }
  return MappedFile::Open(path, &why);
}

}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::OpenBundle(const std::string& path, std::uint64_t offset) {
  std::string why;
  auto file = ReadBundleFile(path, why);
  if (!file) {
    Debug::LogError("AssetBundle open failed, " + why + ": " + path);
    return nullptr;
  }
  // Checked before the cast and the substr, which throws when its start lies past the end. An
  // offset equal to the size passes and leaves the decoder an empty view.
  if (offset > file->Bytes().size()) {
    Debug::LogError("AssetBundle open failed, file shorter than its offset: " + path);
    return nullptr;
  }
  std::string_view bytes = file->Bytes().substr(static_cast<size_t>(offset));
  std::string error;
  BundleIndex index;
  if (!DecodeBundleIndex(bytes, index, &error)) {
    Debug::LogError("AssetBundle open failed: " + path + ": " + error);
    return nullptr;
  }
  BundleState& s = State();
  // The identity is stored in the index, so a duplicate can be noticed only after the file has
  // been read and decoded.
  if (s.strict && FindLoaded(index.name)) {
    Debug::LogError("AssetBundle open failed: another bundle with the identity \"" + std::string(index.name) +
                    "\" is already loaded: " + path);
    return nullptr;
  }
  auto bundle = std::make_shared<AssetBundle>(path, std::move(*file), static_cast<size_t>(offset), std::move(index));
  s.loaded.push_back(bundle);
  ++s.opens[bundle->Identity()];
  return bundle;
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::OpenBundleAsync(const std::string& path,
                                                                       std::uint64_t offset) {
  auto req = std::make_shared<AssetBundleCreateRequest>(path, offset, State().asyncFrames);
  State().pending.push_back(req);
  return req;
}

void AssetBundleCreateRequest::Finish() {
  // Makes a second call harmless, since both AdvanceFrame and assetBundle() may finish the same
  // request. A failed open also completes, with a null result.
  if (IsDone()) return;
  result_ = AssetBundle::OpenBundle(path_, offset_);
  Complete();
  auto& p = State().pending;
  p.erase(std::remove_if(p.begin(), p.end(), [this](const auto& r) { return r.get() == this; }), p.end());
}

std::shared_ptr<AssetBundle> AssetBundleCreateRequest::assetBundle() {
  Finish();
  return result_;
}

void AssetBundle::AdvanceFrame() {
  // The copy also keeps each request alive while Finish erases it from the shared list. A request
  // added meanwhile is not in the copy and waits for the next frame.
  auto pending = State().pending;  // Finish edits the list
  // The count drops before the test, so settings of 0 and 1 both finish on the first advance, and
  // 3 finishes on the third.
  for (auto& r : pending)
    if (--r->framesLeft_ <= 0) r->Finish();
}

size_t AssetBundle::PendingOpens() { return State().pending.size(); }

// The full name wins over the segment: with entries "icon" and "ui/icon", looking up "icon" gives
// the first, although the segment itself is shared.
std::optional<size_t> AssetBundle::Find(std::string_view name) const {
  if (entries_.empty()) return std::nullopt;
  const std::uint64_t h = NameHash(name);
  if (std::uint32_t v = Value(byName_[Probe(byName_, name, h, [this](size_t i) { return entries_[i].name; })]))
    return v - 1;
  // An empty table means it has not been built yet; once built it has at least two slots, so this
  // runs once.
  if (bySegment_.empty()) IndexSegments();
  std::uint32_t v =
      Value(bySegment_[Probe(bySegment_, name, h, [this](size_t i) { return LastSegment(entries_[i].name); })]);
  if (v == 0 || (v & kShared)) return std::nullopt;
  return v - 1;
}

bool AssetBundle::Contains(std::string_view name) const { return Find(name).has_value(); }

std::shared_ptr<Object> AssetBundle::Materialise(size_t i) {
  // Repeated loads return the same object. Failures are not cached, so a bad entry is parsed and
  // logged again on the next request.
  if (loaded_[i]) return loaded_[i];
  const BundleIndexEntry& e = entries_[i];
  std::string shortName(LastSegment(e.name));
  // A settings payload naming a registered data-asset type ("$type") comes
  // out as that data asset; any other stays raw bytes.
  if (e.kind == AssetKind::Settings) {
    // Parsed without exceptions: malformed text gives a value that is not an object and falls
    // through to the raw-bytes case below.
    auto doc = nlohmann::json::parse(e.payload, nullptr, false);
    if (doc.is_object())
      if (auto t = doc.find("$type"); t != doc.end() && t->is_string())
        if (const auto* entry = DataAssetTypes::Find(t->get<std::string>())) {
          std::shared_ptr<DataAsset> data = entry->create();
          data->SetName(shortName);
          // Reading fields may throw. The object is cached only afterwards, so a half-read one is
          // never handed out.
          try {
            entry->read(*data, doc);
          } catch (const std::exception& ex) {
            Debug::LogError("AssetBundle " + Identity() + ": asset " + std::string(e.name) + ": bad field: " + ex.what());
            return nullptr;
          }
          loaded_[i] = data;
          return data;
        }
  }
  std::shared_ptr<Asset> asset;
  // Returns a null JSON value on failure, which each caller tests before reading fields. The
  // payload must be an object; a valid array or number is refused too.
  auto parseJson = [&]() {
    auto doc = nlohmann::json::parse(e.payload, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
      Debug::LogError("AssetBundle " + Identity() + ": asset " + std::string(e.name) + " holds malformed JSON");
      return nlohmann::json();
    }
    return doc;
  };
  switch (e.kind) {
    case AssetKind::Text:
      // A mapped or small file is shared; other bytes in memory (a large
      // file the package reader gave) are copied, so a kept text does not
      // hold its whole bundle on the heap. Texts come and go with their
      // bundle by the hundred.
      if (bytes_->CheapToKeep())
        asset = std::allocate_shared<TextAsset>(BlockAllocator<TextAsset>(), std::move(shortName), bytes_, e.payload);
      else
        asset = std::allocate_shared<TextAsset>(BlockAllocator<TextAsset>(), std::move(shortName),
                                                std::string(e.payload));
      break;
    case AssetKind::SpriteAtlas: {
      auto doc = parseJson();
      if (doc.is_null()) return nullptr;
      std::vector<std::string> sprites;
      if (auto it = doc.find("sprites"); it != doc.end() && it->is_array())
        for (auto& s : *it)
          if (s.is_string()) sprites.push_back(s.get<std::string>());
      std::string tag = doc.value("tag", shortName);
      asset = std::make_shared<SpriteAtlas>(shortName, tag, std::move(sprites));
      break;
    }
    case AssetKind::Sprite: {
      auto doc = parseJson();
      if (doc.is_null()) return nullptr;
      asset = std::make_shared<Sprite>(shortName, doc.value("atlas", std::string()),
                                       Vector2{doc.value("width", 64.0f), doc.value("height", 64.0f)});
      break;
    }
    case AssetKind::Template: {
      auto doc = parseJson();
      if (doc.is_null()) return nullptr;
      asset = std::make_shared<PrefabAsset>(shortName, std::move(doc));
      break;
    }
    case AssetKind::AudioClip:
      asset = AudioClip::FromPayload(shortName, e.payload);
      break;
    case AssetKind::Manifest: {
      std::string error;
      asset = AssetBundleManifest::Parse(std::string(e.name), e.payload, &error);
      if (!asset) {
        Debug::LogError("AssetBundle " + Identity() + ": manifest " + std::string(e.name) + ": " + error);
        return nullptr;
      }
      break;
    }
    default:
      asset = std::make_shared<RawAsset>(std::move(shortName), e.kind, std::string(e.payload));
      break;
  }
  // Stored before resolving, so assets that refer to each other terminate.
  loaded_[i] = asset;
  if (e.refCount) {
    std::vector<AssetReference> refs;
    refs.reserve(e.refCount);
    for (auto& r : EntryReferences(container_, e)) {
      AssetReference ref{std::move(r.bundle), std::move(r.asset), nullptr};
      // Loading the target may recurse through several bundles. If the other bundle is not loaded
      // now, target stays null for good on this object, because later loads return the cached one
      // without resolving again.
      if (auto other = FindLoaded(ref.bundle)) ref.target = other->LoadAsset(ref.asset);
      refs.push_back(std::move(ref));
    }
    // Set only after the loop, so in a cycle the other asset may already point to this one while
    // its reference list is still empty.
    asset->SetReferences(std::move(refs));
  }
  if (e.tagCount) {
    // The tags must be on the asset before the request below, which is given nothing but the
    // asset.
    asset->SetLateAtlasTags(EntryLateAtlasTags(container_, e));
    // Its unbound atlases are asked for as the asset comes in.
    SpriteAtlasManager::RequestLateAtlases(*asset);
  }
  return asset;
}

std::shared_ptr<Object> AssetBundle::LoadAsset(std::string_view name) {
  if (unloaded_) return nullptr;
  auto i = Find(name);
  return i ? Materialise(*i) : nullptr;
}

std::shared_ptr<Object> AssetBundle::LoadAsset(std::string_view name, const TypeInfo& type) {
  auto o = LoadAsset(name);
  // The entry is built and cached even when its type does not match. This check is what allows the
  // template overloads to use a static cast.
  return o && o->GetType().IsA(type) ? o : nullptr;
}

std::vector<std::shared_ptr<Object>> AssetBundle::LoadAllAssets(const TypeInfo& type) {
  std::vector<std::shared_ptr<Object>> out;
  if (unloaded_) return out;
  for (size_t i = 0; i < entries_.size(); ++i) {
    // Every entry is built to learn its type, so this also loads, links and caches assets that are
    // then left out. Entries that fail are skipped.
    auto o = Materialise(i);
    if (o && o->GetType().IsA(type)) out.push_back(o);
  }
  return out;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& e : entries_) out.emplace_back(e.name);
  return out;
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
  std::vector<std::string> out;
  for (const auto& s : scenes_) out.emplace_back(s.path);
  return out;
}

std::optional<std::string> AssetBundle::GetScenePayload(std::string_view path) const {
  // An exact, case-sensitive match, unlike asset names. The payload is copied, so it does not
  // depend on the bundle's bytes staying alive.
  for (const auto& s : scenes_)
    if (s.path == path) return std::string(s.payload);
  return std::nullopt;
}

// The caller must hold a shared pointer during the call: erasing the bundle from the list drops
// the list's own reference, and members are still used after that. Without unloadAllLoadedObjects,
// the assets live on for whoever holds them, but a bundle opened again builds new ones.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  if (unloaded_) return;
  unloaded_ = true;
  if (unloadAllLoadedObjects)
    for (auto& o : loaded_)
      if (o) o->MarkDestroyed();
  // Keeps the size and clears only the pointers, so there is still one slot per entry.
  loaded_.assign(loaded_.size(), nullptr);
  auto& l = State().loaded;
  l.erase(std::remove_if(l.begin(), l.end(), [this](const auto& b) { return b.get() == this; }), l.end());
  MarkDestroyed();
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() { return State().loaded; }

std::shared_ptr<AssetBundle> AssetBundle::FindLoaded(std::string_view identity) {
  // Identities are compared exactly, case included. In lenient mode several handles may share one,
  // and the earliest opened is returned.
  for (const auto& b : State().loaded)
    if (b->Identity() == identity) return b;
  return nullptr;
}

void AssetBundle::UnloadAllAssetBundles(bool unloadAllLoadedObjects) {
  // Unload erases from the shared list, so the loop runs over a copy, which also keeps each bundle
  // alive through its own Unload.
  auto all = State().loaded;
  for (auto& b : all) b->Unload(unloadAllLoadedObjects);
}

void AssetBundle::SetPackageReader(PackageReader reader) { State().packageReader = std::move(reader); }

void AssetBundle::SetStrictIdentity(bool strict) { State().strict = strict; }
bool AssetBundle::StrictIdentity() { return State().strict; }
// Negative values become 0. Each request takes the number when it is created, so a change does not
// affect opens already pending.
void AssetBundle::SetAsyncFrames(int frames) { State().asyncFrames = std::max(0, frames); }
int AssetBundle::AsyncFrames() { return State().asyncFrames; }

int AssetBundle::OpenCount(std::string_view identity) {
  // Unload leaves the counts alone: opening, unloading and opening the same identity again gives
  // 2.
  auto it = State().opens.find(identity);
  return it == State().opens.end() ? 0 : it->second;
}

void AssetBundle::ResetForTests() {
  UnloadAllAssetBundles(true);
  BundleState& s = State();
  // Dropped requests are no longer advanced, but one that a caller still holds opens its file if
  // its assetBundle() is read.
  s.pending.clear();
  s.opens.clear();
  s.strict = true;
  s.asyncFrames = 1;
  s.packageReader = nullptr;
}

}  // namespace platform
