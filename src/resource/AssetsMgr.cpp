#include "resource/AssetsMgr.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <unordered_set>

#include "core/EngineSetting.h"
#include "core/utils/DeviceUtils.h"
#include "platform/Asset.h"
#include "platform/AssetBundle.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/NumberFormat.h"
#include "platform/Resources.h"
#include "platform/SceneDocument.h"
#include "platform/Time.h"
#include "resource/BundleAssetCache.h"
#include "resource/BundleConfig.h"
#include "resource/BundleMgr.h"
#include "resource/ResPathMgr.h"

namespace Quor::Resource {

using Bundle::BundleAssetCache;
using Bundle::BundleConfig;
using Bundle::BundleMgr;
using platform::Debug::LogError;

namespace {

constexpr const char* kEditorRoot = "Assets/BundleResources/";

std::string Lower(const std::string& s) { return BundleConfig::GetAssetName(s); }

void BundleMissing(const std::string& path, const std::string& bundle) {
  LogError("LoadAsset AssetBundle Is Null.\n name:" + path + "\n bundleName：" + bundle + "\n");
}

// Authoring paths are relative to the game folder.
std::optional<std::filesystem::path> EditorFile(const std::string& rel) {
  return platform::JoinUnderRoot(ResPathMgr::GetProjectPath(), rel);
}

const std::string& PathOf(const AsyncResItem& item) {
  return item.RequestedPath.empty() ? item.RelPath : item.RequestedPath;
}

// A sprite entry remembers the atlas it was taken from: the cache key is
// the sprite name alone, and two atlases may share a sprite name.
struct SpriteOrigin {
  std::string atlas;  // lower-cased atlas path
  std::weak_ptr<Bundle::BundleAsset> entry;
};

std::unordered_map<std::string, SpriteOrigin>& SpriteOrigins() {
  static std::unordered_map<std::string, SpriteOrigin> m;
  return m;
}

}  // namespace

AssetsMgr::AsyncLoadAsset AssetsMgr::resAsyncLoadAsset;

const std::array<std::string_view, 17> AssetsMgr::NormalExtension = {
    ".tpl.json", ".bytes", ".asset", ".anim", ".spriteatlas", ".spriteatlasv2", ".txt", ".csv", ".xml",
    ".mat",      ".shader", ".mp3",  ".ogg",  ".mp4",         ".renderTexture", ".json", ".ttf"};

void AssetsMgr::Describe(platform::TypeBuilder<AssetsMgr>& b) {
  b.Field("AutoUnloadUsedAsset", &AssetsMgr::AutoUnloadUsedAsset)
      .Field("unloadUsedAssetTimer", &AssetsMgr::unloadUsedAssetTimer)
      .Field("FlushAllAsyncRequests", &AssetsMgr::FlushAllAsyncRequests);
}

// ---- the queue ----------------------------------------------------------

std::shared_ptr<AsyncResItem> AssetsMgr::AsyncLoadAsset::CheckLoading(const std::string& relPath,
                                                                      LoadCallback callback) {
  // A served record is never joined: its callbacks have run.
  for (const auto& item : loadList) {
    if (item->IsDone || item->RelPath != relPath) continue;
    item->AddCallback(std::move(callback));
    ++item->Requests;
    return item;
  }
  return nullptr;
}

void AssetsMgr::AsyncLoadAsset::Add(std::shared_ptr<AsyncResItem> resItem) {
  if (resItem) loadList.push_back(std::move(resItem));
}

void AssetsMgr::AsyncLoadAsset::Clear() {
  loadList.clear();
  IsLoading = false;
  ++generation_;
}

void AssetsMgr::AsyncLoadAsset::Remove(const std::shared_ptr<AsyncResItem>& item) {
  std::erase_if(loadList, [&](const auto& r) { return r == item; });
}

void AssetsMgr::AsyncLoadAsset::RefreshLoadAsset() {
  auto mgr = AssetsMgr::Inst();
  const unsigned generation = generation_;
  // A callback that asks again for a path that failed in this pass gets a
  // new record; it is served by the next routine, so a retrying callback
  // cannot keep this pass going for ever.
  std::unordered_set<std::string> served;
  for (size_t i = 0; i < loadList.size(); ++i) {
    auto item = loadList[i];
    if (item->IsDone || !served.insert(item->RelPath).second) continue;
    auto result = mgr->LoadAsset(PathOf(*item), "");
    if (result) CountJoined(*item);
    item->Complete(result, result != nullptr);
    if (generation_ != generation) return;  // a callback reset the queue
  }
  std::erase_if(loadList, [](const auto& r) { return r->IsDone; });
  IsLoading = false;
}

void AssetsMgr::CountJoined(const AsyncResItem& item) {
  for (int i = 1; i < item.Requests; ++i) BundleAssetCache::Get(item.RelPath);
}

// ---- life cycle ---------------------------------------------------------

void AssetsMgr::Awake() {
  // Pending bundle opens move on once per frame while the loader exists.
  if (auto* rt = platform::Runtime::CurrentOrNull()) {
    hookRuntime_ = rt;
    bundleClock_ = rt->AddPhaseHook(platform::Phase::Jobs, [] { platform::AssetBundle::AdvanceFrame(); });
  }
}

void AssetsMgr::OnDestroy() {
  if (hookRuntime_ && hookRuntime_ == platform::Runtime::CurrentOrNull()) hookRuntime_->RemoveHook(bundleClock_);
  hookRuntime_ = nullptr;
  SingletonMono<AssetsMgr>::OnDestroy();
}

void AssetsMgr::Update() {
  if (!AutoUnloadUsedAsset) return;
  _unloadUsedAssetTimer += platform::Time::deltaTime();
  if (_unloadUsedAssetTimer >= unloadUsedAssetTimer) {
    UnloadUnusedAssets();
    _unloadUsedAssetTimer = 0;
  }
}

void AssetsMgr::LateUpdate() {
  auto& q = resAsyncLoadAsset;
  if (q.IsLoading || q.loadList.empty()) return;
  if (FlushAllAsyncRequests) {
    FlushAllAsyncRequests = false;
    q.RefreshLoadAsset();
    return;
  }
  std::erase_if(q.loadList, [](const auto& r) { return r->IsDone; });
  if (q.loadList.empty()) return;
  q.IsLoading = true;
  StartCoroutine(Serve(std::static_pointer_cast<AssetsMgr>(shared_from_this()), q.loadList.front(), q.Generation()));
}

platform::Routine AssetsMgr::Serve(std::shared_ptr<AssetsMgr> self, std::shared_ptr<AsyncResItem> item,
                                   unsigned generation) {
  // However the routine ends (served, failed, dropped with its component)
  // the record leaves the queue and the queue moves on; a routine that
  // outlived a reset leaves the new queue's flag alone.
  struct Finish {
    std::shared_ptr<AsyncResItem> item;
    unsigned generation;
    ~Finish() {
      item->IsDone = true;
      resAsyncLoadAsset.Remove(item);
      if (resAsyncLoadAsset.Generation() == generation) resAsyncLoadAsset.IsLoading = false;
    }
  } finish{item, generation};

  if (EditorWithoutBundles()) {
    item->Complete(self->GetAssetEditor(PathOf(*item), ""), true);
    co_return;
  }
  std::string name = BundleConfig::GetBundleName(item->RelPath, false, true);
  co_yield BundleMgr::LoadAsync(name, false).Share();
  ObjectPtr asset;
  std::shared_ptr<platform::AssetBundle> bundle;
  if (BundleMgr::TryGet(name, bundle) && !platform::IsNull(bundle)) {
    asset = BundleAssetCache::Get(item->RelPath);
    if (!asset) {
      asset = bundle->LoadAsset(item->RelPath);
      if (asset) BundleAssetCache::Add(item->RelPath, asset, name);
    }
  } else {
    BundleMissing(item->RelPath, name);
  }
  if (asset) CountJoined(*item);
  item->Complete(asset, asset != nullptr);
}

void AssetsMgr::Run(platform::Routine routine) { StartCoroutine(std::move(routine)); }

void AssetsMgr::Reset() {
  resAsyncLoadAsset.Clear();
  BundleAssetCache::Clear();
  SpriteOrigins().clear();
}

// ---- loads --------------------------------------------------------------

bool AssetsMgr::EditorWithoutBundles() {
  return Utils::DeviceUtils::IsEditor() && !EngineSetting::Inst()->UsedAssetBundle();
}

AssetsMgr::ObjectPtr AssetsMgr::LoadFromBundle(const std::string& lowerPath, bool nameStrip) {
  const std::string& name = BundleConfig::CachedBundleName(lowerPath, nameStrip);
  auto bundle = BundleMgr::Load(name, false);
  if (platform::IsNull(bundle)) {
    BundleMissing(lowerPath, name);
    return nullptr;
  }
  auto asset = bundle->LoadAsset(lowerPath);
  if (asset) BundleAssetCache::Add(lowerPath, asset, name);
  return asset;
}

AssetsMgr::ObjectPtr AssetsMgr::Load(const std::string& resPath, const std::string& extension, bool nameStrip) {
  std::string p = Lower(resPath);
  if (auto cached = BundleAssetCache::Get(p)) return cached;
  if (EditorWithoutBundles()) return GetAssetEditor(resPath, extension);
  return LoadFromBundle(p, nameStrip);
}

AssetsMgr::ObjectPtr AssetsMgr::LoadAsset(const std::string& resPath, const std::string& extension) {
  return Load(resPath, extension, false);
}

// Sound bundles may be named with the rule's strip pattern applied.
AssetsMgr::ObjectPtr AssetsMgr::LoadUISound(const std::string& resPath, const std::string& extension) {
  return Load(resPath, extension, true);
}

std::shared_ptr<AsyncResItem> AssetsMgr::LoadAssetAsync(const std::string& resPath, LoadCallback callback) {
  std::string p = Lower(resPath);
  if (auto cached = BundleAssetCache::Get(p)) {
    auto item = std::make_shared<AsyncResItem>();
    item->IsDone = true;
    item->Result = cached;
    item->Success = true;
    if (callback) callback(cached);
    return item;
  }
  if (auto joined = resAsyncLoadAsset.CheckLoading(p, callback)) return joined;
  auto item = std::make_shared<AsyncResItem>();
  item->RelPath = p;
  item->RequestedPath = resPath;
  item->AddCallback(std::move(callback));
  resAsyncLoadAsset.Add(item);
  return item;
}

std::optional<std::vector<AssetsMgr::ObjectPtr>> AssetsMgr::LoadAll(const std::string& resPath,
                                                                    const platform::TypeInfo& type,
                                                                    bool anyObject) {
  std::string p = Lower(resPath);
  // Only an array of base objects can serve as the cached answer; for a
  // narrower type the cache is not consulted (and nothing is counted).
  if (anyObject) {
    if (auto cached = BundleAssetCache::GetAll(p)) {
      LogError("LoadAssets AssetBundle Is Cache.\n name:" + p + "\n objs：" +
               std::string(platform::Object::StaticType().fullName) + "[]");
      return std::vector<ObjectPtr>(cached->begin(), cached->end());
    }
  }
  const std::string& name = BundleConfig::CachedBundleName(p, false);
  auto bundle = BundleMgr::Load(name, false);
  if (platform::IsNull(bundle)) {
    platform::Debug::LogWarning("LoadAssets AssetBundle Is Null.\n name:" + p + "\n bundleName：" + name + "\n");
    return std::nullopt;
  }
  auto assets = bundle->LoadAllAssets(type);
  BundleAssetCache::Add(p, assets, name);
  return assets;
}

// ---- sprites ------------------------------------------------------------

std::shared_ptr<platform::Sprite> AssetsMgr::CachedSprite(const std::string& atlasLower, const std::string& spriteName,
                                                          bool count) {
  auto entry = BundleAssetCache::Entry(spriteName);
  if (!entry) return nullptr;
  auto sprite = std::dynamic_pointer_cast<platform::Sprite>(entry->Object);
  if (platform::IsNull(sprite)) return nullptr;
  auto it = SpriteOrigins().find(spriteName);
  if (it == SpriteOrigins().end() || it->second.atlas != atlasLower || it->second.entry.lock() != entry)
    return nullptr;
  if (count) BundleAssetCache::Get(spriteName);
  return sprite;
}

void AssetsMgr::CacheSprite(const std::string& atlasName, const std::string& spriteName,
                            const std::shared_ptr<platform::Sprite>& sprite) {
  auto entry = BundleAssetCache::Add(spriteName, sprite, BundleConfig::GetBundleName(atlasName, false, true));
  SpriteOrigins()[spriteName] = SpriteOrigin{Lower(atlasName), entry};
}

std::shared_ptr<platform::Sprite> AssetsMgr::LoadSprite(const std::string& atlasName, const std::string& spriteName) {
  std::string atlasLower = Lower(atlasName);
  if (auto cached = CachedSprite(atlasLower, spriteName, true)) return cached;
  auto obj = LoadAsset(atlasLower, "");
  auto atlas = std::dynamic_pointer_cast<platform::SpriteAtlas>(obj);
  std::shared_ptr<platform::Sprite> sprite = platform::IsNull(atlas) ? nullptr : atlas->GetSprite(spriteName);
  if (!sprite) {
    // Nothing is handed out, so the atlas reference goes back.
    if (obj) BundleAssetCache::Release(atlasLower);
    return nullptr;
  }
  CacheSprite(atlasName, spriteName, sprite);
  return sprite;
}

void AssetsMgr::LoadSpriteAsync(const std::string& atlasName, const std::string& spriteName,
                                SpriteCallback callback) {
  std::string atlasLower = Lower(atlasName);
  if (auto cached = CachedSprite(atlasLower, spriteName, true)) {
    if (callback) callback(cached);
    return;
  }
  LoadAssetAsync(atlasLower, LoadCallback([atlasName, atlasLower, spriteName, callback](ObjectPtr obj) {
    auto atlas = std::dynamic_pointer_cast<platform::SpriteAtlas>(obj);
    std::shared_ptr<platform::Sprite> sprite;
    if (!platform::IsNull(atlas)) {
      // An earlier request of this atlas may have cached the sprite meanwhile.
      sprite = CachedSprite(atlasLower, spriteName, true);
      if (!sprite) {
        sprite = atlas->GetSprite(spriteName);
        if (sprite) CacheSprite(atlasName, spriteName, sprite);
      }
    }
    if (!sprite && obj) BundleAssetCache::Release(atlasLower);
    if (callback) callback(sprite);
  }));
}

// ---- clones -------------------------------------------------------------

AssetsMgr::ObjectPtr AssetsMgr::CustomInstantiate(const ObjectPtr& obj) {
  if (platform::IsNull(obj)) {
    LogError("The Object you want to instantiate is null.");
    return nullptr;
  }
  if (auto go = std::dynamic_pointer_cast<platform::GameObject>(obj)) return platform::Instantiate(go);
  if (auto tpl = std::dynamic_pointer_cast<platform::PrefabAsset>(obj))
    return platform::SceneDocument::BuildObject(tpl->Document());
  if (auto asset = std::dynamic_pointer_cast<platform::Asset>(obj)) return asset->Clone();
  LogError("Instantiate: " + std::string(obj->GetType().fullName) + " cannot be cloned");
  return nullptr;
}

AssetsMgr::ObjectPtr AssetsMgr::Instantiate(const std::string& path) {
  auto obj = LoadAsset(path, "");
  return obj ? CustomInstantiate(obj) : nullptr;
}

void AssetsMgr::InstantiateObjAsync(const std::string& path, InstantiateCallback callback, const std::string& id) {
  LoadAssetAsync(path, LoadCallback([callback, id](ObjectPtr obj) {
    if (callback) callback(obj ? CustomInstantiate(obj) : nullptr, id);
  }));
}

void AssetsMgr::InstantiateAsync(const std::string& path, InstantiateCallback callback,
                                 const std::string& callbackObj) {
  InstantiateObjAsync(path, std::move(callback), callbackObj);
}

// ---- existence and the editor path ----------------------------------------

bool AssetsMgr::CheckExistFile(const std::string& resPath, const std::string& extension) {
  if (!EditorWithoutBundles())
    return BundleMgr::ExistBundle(BundleConfig::GetBundleName(Lower(resPath), false, true));
  auto path = GetEditorPaths(resPath, extension);
  if (!path) return false;
  // A name with an extension must be a file; an extension-less one is the folder found.
  if (path->find(platform::CurrentCulture().decimalSeparator) == std::string::npos) return true;
  auto file = EditorFile(*path);
  return file && platform::Files::FileExists(*file);
}

std::optional<std::string> AssetsMgr::GetEditorPath(const std::string& fileName, const std::string& extension) {
  auto exists = [](const std::string& rel) {
    auto file = EditorFile(rel);
    return file && platform::Files::FileExists(*file);
  };
  std::string base = kEditorRoot + fileName;
  if (extension.empty()) {
    for (auto ext : NormalExtension)
      if (exists(base + std::string(ext))) return base + std::string(ext);
    return std::nullopt;
  }
  if (exists(base + "." + extension)) return base + "." + extension;
  return std::nullopt;
}

std::optional<std::string> AssetsMgr::GetEditorPaths(const std::string& fileName, const std::string& extension) {
  if (auto file = GetEditorPath(fileName, extension)) return file;
  std::string folder = kEditorRoot + fileName;
  auto dir = EditorFile(folder);
  if (dir && platform::Files::DirectoryExists(*dir)) return folder;
  return std::nullopt;
}

AssetsMgr::ObjectPtr AssetsMgr::GetAssetEditor(const std::string& resPath, const std::string& extension) {
  auto path = GetEditorPath(resPath, extension);
  if (!path) {
    LogError("GetAssetEditor 获取资源失败 " + resPath + "，" + extension);
    return nullptr;
  }
  ObjectPtr result = LoadMainAssetAtPath ? LoadMainAssetAtPath(*path) : nullptr;
  if (!result) LogError("资源加载失败");
  return result;
}

void AssetsMgr::UnloadUnusedAssets() {
  ++sweeps_;
  if (AssetsExpireCheck) AssetsExpireCheck();
  platform::Resources::UnloadUnusedAssets();
}

}  // namespace Quor::Resource
