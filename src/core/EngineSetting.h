#pragma once
// The settings asset built into the application ("Setting/EngineSetting"):
// switches for asset bundles, game update and the bundle header prefix.

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/DataAsset.h"

class EngineSetting : public platform::DataAsset {
  QUOR_OBJECT(EngineSetting, "EngineSetting", platform::DataAsset)
 public:
  static constexpr const char* kResourcePath = "Setting/EngineSetting";

  EngineSetting() : platform::DataAsset("EngineSetting") {}

  // The loaded asset, loaded again after every change; when the resource is
  // missing, one object with the defaults (bundle strip and prefix on) that
  // stays cached with its changes.
  static std::shared_ptr<EngineSetting> Inst();

  bool UsedAssetBundle() const { return usedAssetBundle_; }
  void SetUsedAssetBundle(bool v) { Set(usedAssetBundle_, v); }
  bool OpenGameUpdate() const { return openGameUpdate_; }
  void SetOpenGameUpdate(bool v) { Set(openGameUpdate_, v); }
  bool AssetBundleStripEngineVersion() const { return assetBundleStripEngineVersion_; }
  void SetAssetBundleStripEngineVersion(bool v) { Set(assetBundleStripEngineVersion_, v); }
  bool AssetBundleEncrypt() const { return assetBundleEncrypt_; }
  void SetAssetBundleEncrypt(bool v) { Set(assetBundleEncrypt_, v); }
  int AndroidTargetArchitectures() const { return androidTargetArchitectures_; }
  void SetAndroidTargetArchitectures(int v) { Set(androidTargetArchitectures_, v); }
  const std::string& AndroidIdentifier() const { return androidIdentifier_; }
  void SetAndroidIdentifier(const std::string& v) { Set(androidIdentifier_, v); }

  // Raised after a changed value.
  std::function<void()> OnValueChange;

  // Reads the serialized fields ("usedAssetBundle", ...); missing keys keep
  // their defaults, a value of the wrong kind throws (the loader reports it).
  void ReadJson(const nlohmann::json& doc);

  // Where the built-in asset comes from; the default asks the built-in
  // resources. Tests install their own asset this way.
  using Loader = std::function<std::shared_ptr<EngineSetting>()>;
  static void SetLoader(Loader loader);

 private:
  template <class T>
  void Set(T& field, const T& v) {
    if (field == v) return;
    field = v;
    Changed();
  }
  void Changed();

  bool usedAssetBundle_ = false;
  bool openGameUpdate_ = true;
  bool assetBundleStripEngineVersion_ = true;
  bool assetBundleEncrypt_ = true;
  int androidTargetArchitectures_ = 3;
  std::string androidIdentifier_ = "com.company.product";
  bool fallback_ = false;  // made in memory for a missing resource
};
