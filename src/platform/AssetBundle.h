#pragma once
// The engine's asset-bundle facility over the project's own container
// (BundleFormat.h). Opening is synchronous or an operation that completes a
// configurable number of frames later; the frame loop calls
// AssetBundle::AdvanceFrame() once per frame to move pending opens on.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Asset.h"
#include "platform/BundleFormat.h"
#include "platform/MappedFile.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace platform {

class AssetBundleCreateRequest;

class AssetBundle : public Object {
  QUOR_OBJECT(platform::AssetBundle, "Engine.AssetBundle", Object)
 public:
  // A plain file path; the container starts at `offset`, the bytes before it
  // are never read. Missing file, bad magic at the offset, truncation or an
  // identity already loaded (strict mode): null and an error line.
  static std::shared_ptr<AssetBundle> OpenBundle(const std::string& path, std::uint64_t offset = 0);
  static std::shared_ptr<AssetBundleCreateRequest> OpenBundleAsync(const std::string& path,
                                                                   std::uint64_t offset = 0);

  // Case-insensitive on the full stored name, or on its last "/" segment when
  // that segment is unique in the bundle. Absent or wrong type: null.
  std::shared_ptr<Object> LoadAsset(std::string_view name);
  std::shared_ptr<Object> LoadAsset(std::string_view name, const TypeInfo& type);
  template <class T>
  std::shared_ptr<T> LoadAsset(std::string_view name) {
    return std::static_pointer_cast<T>(LoadAsset(name, T::StaticType()));
  }
  // Every asset of the type, in stored order.
  std::vector<std::shared_ptr<Object>> LoadAllAssets(const TypeInfo& type);
  template <class T>
  std::vector<std::shared_ptr<T>> LoadAllAssets() {
    std::vector<std::shared_ptr<T>> out;
    for (auto& o : LoadAllAssets(T::StaticType())) out.push_back(std::static_pointer_cast<T>(o));
    return out;
  }
  std::vector<std::string> GetAllAssetNames() const;
  bool Contains(std::string_view name) const;

  bool isStreamedSceneAssetBundle() const { return scene_; }
  // Stored order, case and "/" kept.
  std::vector<std::string> GetAllScenePaths() const;
  std::optional<std::string> GetScenePayload(std::string_view path) const;

  // With objects: every asset loaded from the bundle is destroyed. Either way
  // the handle is destroyed and the identity freed.
  void Unload(bool unloadAllLoadedObjects);

  static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();
  static std::shared_ptr<AssetBundle> FindLoaded(std::string_view identity);
  static void UnloadAllAssetBundles(bool unloadAllLoadedObjects);

  // Strict (default): opening an identity that is loaded fails. Lenient: a
  // second, independent handle.
  static void SetStrictIdentity(bool strict);
  static bool StrictIdentity();
  // Frames an asynchronous open takes (default 1; 0 completes on the next advance).
  static void SetAsyncFrames(int frames);
  static int AsyncFrames();
  static void AdvanceFrame();
  static size_t PendingOpens();
  // Files inside the Android package ("jar:file://<package>!/assets/<entry>")
  // are read through this hook (the package's Java reader); unset, such a
  // path is not found.
  using PackageReader = std::function<std::optional<std::string>(const std::string& entry)>;
  static void SetPackageReader(PackageReader reader);

  // Successful opens per identity since the last ResetForTests.
  static int OpenCount(std::string_view identity);
  // Unloads everything with objects, drops pending opens and restores defaults.
  static void ResetForTests();

  const std::string& Identity() const { return Name(); }
  const std::string& FilePath() const { return path_; }

  // index was read from bytes starting at offset, and views into them.
  AssetBundle(std::string path, MappedFile bytes, size_t offset, BundleIndex index);

 private:
  std::shared_ptr<Object> Materialise(size_t index);
  std::optional<size_t> Find(std::string_view name) const;
  size_t TableSize() const;
  void IndexSegments() const;

  std::string path_;
  // The file; names and payloads are read from it. Shared with the text
  // assets that view its bytes (a mapped or small file).
  std::shared_ptr<const MappedFile> bytes_;
  std::string_view container_;
  bool scene_ = false;
  std::vector<BundleIndexEntry> entries_;
  std::vector<BundleIndexScene> scenes_;
  // Open-addressed tables, case-insensitive, of the key's hash above the
  // entry number + 1 (0: free): by full name, and by last "/" segment with a
  // flag where it is not unique. The segment table is made at the first
  // lookup that needs it.
  std::vector<std::uint64_t> byName_;
  mutable std::vector<std::uint64_t> bySegment_;
  std::vector<std::shared_ptr<Object>> loaded_;       // per entry, once loaded
  bool unloaded_ = false;
};

// Reading assetBundle() before completion finishes the open at once.
class AssetBundleCreateRequest : public AsyncOperation {
 public:
  AssetBundleCreateRequest(std::string path, std::uint64_t offset, int frames)
      : path_(std::move(path)), offset_(offset), framesLeft_(frames) {}
  std::shared_ptr<AssetBundle> assetBundle();
  const std::string& Path() const { return path_; }

 private:
  friend class AssetBundle;
  void Finish();
  std::string path_;
  std::uint64_t offset_;
  int framesLeft_;
  std::shared_ptr<AssetBundle> result_;
};

}  // namespace platform
