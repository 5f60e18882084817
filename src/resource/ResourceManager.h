#pragma once
// The one static entry through which the scripts and the other subsystems
// use the resource layer: asset loads, releases and clones (forwarded to the
// asset loader), bundle loads, text and byte assets, the shared Lua data
// files, plain files persistent-first, and the small files that describe
// the installed build.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/AssetBundle.h"
#include "platform/SpriteAtlas.h"
#include "platform/Delegate.h"
#include "resource/AssetsMgr.h"
#include "resource/AsyncResItem.h"

namespace Quor::Resource {

class ResourceManager {
 public:
  using Bytes = std::vector<std::uint8_t>;
  using ObjectPtr = std::shared_ptr<platform::Object>;
  using BundleCallback = platform::Delegate<void(std::shared_ptr<platform::AssetBundle>)>;

  static constexpr const char* StageFileName = "stage";
  static constexpr const char* CommitRecordName = "fileVersion";
  static constexpr const char* VersionFileName = "version.txt";

  ResourceManager() = delete;

  // Points the gate configuration (stage, configuration document, iOS test)
  // and the Lua host's device path ("Luac/" sources) at this front end.
  // Start-up calls it before anything reads either; calling it again is harmless.
  static void InstallSources();

  // Assets.
  static ObjectPtr LoadAsset(const std::string& relPath);
  static std::shared_ptr<AsyncResItem> LoadAssetAsync(const std::string& relPath, AssetsMgr::LoadCallback callback);
  template <class T>
  static std::optional<std::vector<std::shared_ptr<T>>> LoadAssets(const std::string& relPath) {
    return AssetsMgr::Inst()->LoadAssets<T>(relPath, "");
  }
  static ObjectPtr LoadUISound(const std::string& relPath);
  static std::shared_ptr<platform::Sprite> LoadSprite(const std::string& atlasName, const std::string& spriteName);
  static void LoadSpriteAsync(const std::string& atlasName, const std::string& spriteName,
                              AssetsMgr::SpriteCallback callback);
  static ObjectPtr Instantiate(const std::string& path);
  static void InstantiateObjAsync(const std::string& path, AssetsMgr::InstantiateCallback callback,
                                  const std::string& id);
  static void InstantiateAsync(const std::string& path, AssetsMgr::InstantiateCallback callback,
                               const std::string& callbackObj);
  static bool ExistFile(const std::string& relPath, const std::string& extension);
  // One reference less on the asset and its bundle. The lower-cased key
  // first, else the key as given (sprite names keep their case).
  static bool Release(const std::string& relPath);

  // Bundles.
  // Loads the platform's dependency manifest when bundles are in use.
  static void PreloadManifest();
  // The bundle of a resource path; no reference is taken, whatever isDeep says.
  static std::shared_ptr<platform::AssetBundle> Load(const std::string& relPath, bool isDeep);
  static void LoadAsync(const std::string& relPath, BundleCallback callback);
  static void UnloadBundle(const std::string& relPath);
  // Forgets every loaded bundle, cached asset, queued request and bundle rule.
  static void DisposeAll();

  // Texts and bytes from bundles. Each successful call keeps the text asset
  // cached with one more reference.
  static std::optional<Bytes> LoadBytes(const std::string& relPath);
  static std::optional<std::string> LoadText(const std::string& relPath);
  static std::optional<std::vector<std::string>> LoadAllLines(const std::string& relPath);
  static std::optional<Bytes> LoadSharedBytes(const std::string& filePath, const std::string& extension);
  static std::optional<std::string> LoadSharedText(const std::string& filePath);
  static std::optional<std::vector<std::string>> LoadSharedAllLines(const std::string& relPath);
  // Lines at "\n", "\r" or "\r\n"; a byte-order mark selects the encoding.
  static std::vector<std::string> SplitLines(const Bytes& bytes);

  // Plain files. Relative paths stay under their root: one that could
  // climb out reads as missing, and a write to one raises "write refused: ".
  static std::optional<Bytes> LoadFileBytes(const std::string& relPath);
  static std::optional<Bytes> LoadDocFileBytes(const std::string& relPath);
  static std::optional<Bytes> LoadInAppFileBytes(const std::string& relPath);
  static std::string LoadAndUnzipFile(const std::string& relPath);
  static std::string LoadAndUnzipInAppFile(const std::string& relPath);
  static void CopyFiles(const std::string& relPath);
  static void WriteDocFile(const std::string& relPath, const Bytes& content);

  // The build description: UTF-8, not trimmed. The version, stage and commit
  // readers raise when the file is missing in both places.
  static std::string GetLocalVersion();
  static std::string GetPackageVersion();
  static std::string GetLocalStage();
  static std::string GetPackageStage();
  static std::string GetLocalCommitRecord();
  static std::string GetPackageCommitRecord();
  // The configuration document as JSON text: gunzipped on devices, plain
  // packaged "config.json" in the editor; empty when missing.
  static std::string GetLocalConfig();
  // Compares major, minor and fix as numbers; raises for fewer than three
  // parts or a part that is not a number.
  static bool IsBiggerThan(const std::string& cur, const std::string& oth);
};

}  // namespace Quor::Resource
