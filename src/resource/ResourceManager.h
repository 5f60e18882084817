#pragma once
// The static front end for assets, texts, versions, the stage file and the
// configuration document. Only the build-description readers and the
// start-up and restart operations exist so far; asset loading by path comes
// with the asset loader.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quor::Resource {

class ResourceManager {
 public:
  // Loads the platform's dependency manifest when bundles are in use.
  static void PreloadManifest();
  // Forgets every loaded bundle, cached asset and bundle rule.
  static void DisposeAll();

  // Persistent copy first, else the packaged copy, else nothing.
  static std::optional<std::vector<std::uint8_t>> LoadFileBytes(const std::string& relPath);
  static std::optional<std::vector<std::uint8_t>> LoadInAppFileBytes(const std::string& relPath);

  // UTF-8, not trimmed. Raise std::runtime_error when the file is missing in
  // both places.
  static std::string GetLocalVersion();
  static std::string GetPackageVersion();
  static std::string GetLocalStage();
  static std::string GetPackageStage();
  // The configuration document as JSON text: gunzipped on devices, plain
  // packaged "config.json" in the editor; empty when missing.
  static std::string GetLocalConfig();
};

}  // namespace Quor::Resource
