#pragma once
// The asset loader: turns a resource path into an asset, cache first, else
// from its bundle (cached with one reference per successful load). Serves
// synchronous loads at once and one queue of asynchronous requests after
// every frame's updates: the first serving flushes the whole queue, later
// ones serve a record per routine. Also sprites out of atlases, clones, the
// bundle existence test, the editor path over the authoring tree and the
// periodic "unload unused assets" sweep.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/SingletonMono.h"
#include "platform/Log.h"
#include "platform/Routine.h"
#include "platform/Runtime.h"
#include "platform/SpriteAtlas.h"
#include "platform/Delegate.h"
#include "resource/AsyncResItem.h"

namespace Quor::Resource {

class AssetsMgr : public SingletonMono<AssetsMgr> {
  QUOR_OBJECT(Quor::Resource::AssetsMgr, "Quor.Resource.AssetsMgr", SingletonMono<AssetsMgr>)
 public:
  using ObjectPtr = std::shared_ptr<platform::Object>;
  using LoadCallback = platform::Delegate<void(ObjectPtr)>;
  using SpriteCallback = platform::Delegate<void(std::shared_ptr<platform::Sprite>)>;
  using InstantiateCallback = platform::Delegate<void(ObjectPtr, std::string)>;

  static void Describe(platform::TypeBuilder<AssetsMgr>& b);

  bool AutoUnloadUsedAsset = true;
  float _unloadUsedAssetTimer = 0;
  float unloadUsedAssetTimer = 60;
  bool FlushAllAsyncRequests = true;

  // Editor hooks; nothing in the host sets them.
  static inline std::function<ObjectPtr(const std::string&)> LoadMainAssetAtPath;
  static inline std::function<void()> AssetsExpireCheck;
  static const std::array<std::string_view, 17> NormalExtension;

  // The asynchronous request queue.
  class AsyncLoadAsset {
   public:
    bool IsLoading = false;
    std::vector<std::shared_ptr<AsyncResItem>> loadList;

    // Joins a queued, not yet served record for the path; null when none.
    std::shared_ptr<AsyncResItem> CheckLoading(const std::string& relPath, LoadCallback callback);
    void Add(std::shared_ptr<AsyncResItem> resItem);
    void Clear();
    // Serves everything queued now, records appended meanwhile included.
    void RefreshLoadAsset();
    // Bumped by Clear: a routine started before a reset leaves the new queue alone.
    unsigned Generation() const { return generation_; }
    void Remove(const std::shared_ptr<AsyncResItem>& item);

   private:
    unsigned generation_ = 0;
  };
  static AsyncLoadAsset resAsyncLoadAsset;

  ObjectPtr LoadAsset(const std::string& resPath, const std::string& extension);
  ObjectPtr LoadUISound(const std::string& resPath, const std::string& extension);
  std::shared_ptr<platform::Sprite> LoadSprite(const std::string& atlasName, const std::string& spriteName);
  void LoadSpriteAsync(const std::string& atlasName, const std::string& spriteName, SpriteCallback callback);
  std::shared_ptr<AsyncResItem> LoadAssetAsync(const std::string& resPath, LoadCallback callback);
  // Every asset of type T in the path's bundle, cached as one multi-asset entry.
  template <class T>
  std::optional<std::vector<std::shared_ptr<T>>> LoadAssets(const std::string& resPath,
                                                            const std::string& extension);

  ObjectPtr Instantiate(const std::string& path);
  // A template becomes a new scene object, a scene object is cloned, any
  // other asset is copied.
  static ObjectPtr CustomInstantiate(const ObjectPtr& obj);
  void InstantiateObjAsync(const std::string& path, InstantiateCallback callback, const std::string& id);
  void InstantiateAsync(const std::string& path, InstantiateCallback callback, const std::string& callbackObj);

  static bool CheckExistFile(const std::string& resPath, const std::string& extension);
  static std::optional<std::string> GetEditorPaths(const std::string& fileName, const std::string& extension);
  static std::optional<std::string> GetEditorPath(const std::string& fileName, const std::string& extension);
  ObjectPtr GetAssetEditor(const std::string& resPath, const std::string& extension);
  void UnloadUnusedAssets();
  // Empties the queue and the asset cache.
  void Reset();

  // Starts a routine on this component (the front end's bundle loads).
  void Run(platform::Routine routine);
  // Sweeps run so far (tests).
  int Sweeps() const { return sweeps_; }

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  static bool EditorWithoutBundles();
  ObjectPtr Load(const std::string& resPath, const std::string& extension, bool nameStrip);
  ObjectPtr LoadFromBundle(const std::string& lowerPath, bool nameStrip);
  std::optional<std::vector<ObjectPtr>> LoadAll(const std::string& resPath, const platform::TypeInfo& type,
                                                bool anyObject);
  static platform::Routine Serve(std::shared_ptr<AssetsMgr> self, std::shared_ptr<AsyncResItem> item,
                                 unsigned generation);
  // Extra references for the requests joined after the first.
  static void CountJoined(const AsyncResItem& item);
  // A cached sprite entry of this atlas, counted; null otherwise.
  static std::shared_ptr<platform::Sprite> CachedSprite(const std::string& atlasLower,
                                                        const std::string& spriteName, bool count);
  static void CacheSprite(const std::string& atlasName, const std::string& spriteName,
                   const std::shared_ptr<platform::Sprite>& sprite);

  platform::Runtime* hookRuntime_ = nullptr;
  platform::Runtime::HookId bundleClock_ = 0;
  int sweeps_ = 0;
};

template <class T>
std::optional<std::vector<std::shared_ptr<T>>> AssetsMgr::LoadAssets(const std::string& resPath,
                                                                     const std::string& extension) {
  (void)extension;
  auto all = LoadAll(resPath, T::StaticType(), std::is_same_v<T, platform::Object>);
  if (!all) return std::nullopt;
  std::vector<std::shared_ptr<T>> out;
  out.reserve(all->size());
  for (auto& o : *all) out.push_back(std::static_pointer_cast<T>(o));
  return out;
}

}  // namespace Quor::Resource
