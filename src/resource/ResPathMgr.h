#pragma once
// The two roots every file lives under: the read-only package (streaming
// assets) and the writable persistent folder, and the persistent-first
// lookup between them. Relative paths are joined under their root with the
// contained join; a refused path is "not found".

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "resource/ResourceFullPathType.h"

class ResPathMgr {
 public:
  static constexpr const char* PlatName_Mac = "MacOS";
  static constexpr const char* PlatName_Ios = "iOS";
  static constexpr const char* PlatName_Android = "Android";
  static constexpr const char* PlatName_Windows = "Windows";

  // Created on first use; the constructor computes and logs the roots.
  static ResPathMgr& Instance();
  // Computes the roots again from the current device profile (a restart in
  // tests that switch the identity).
  static void Reinitialize();

  static std::string ProductPathWithProtocol;
  static std::string ProductPath;
  static std::string BundlePathRelative;
  static std::string ApplicationPath;
  static std::string DocumentPathProtocol;
  static std::string editorBuildTargetName;

  static std::string DocumentPath();
  static std::string BundleDirName() { return "Bundles"; }
  static std::string BundleBuildOutPath();
  static std::string BundlePlatformName() { return GetPlatformName(); }
  static std::string BuildPlatformName() { return GetPlatformName(); }

  static std::string GetPlatformName();
  static std::string GetFileProtocol();
  static std::string GetAppDataPath();
  static bool TryGetDocumentResourcePath(const std::string& path, bool isProtocol, std::string& fullPath);
  static bool TryGetInAppStreamingPath(const std::string& path, bool isProtocol, std::string& fullPath);
  static bool FileExistsWithCase(const std::string& path);
  static ResourceFullPathType GetResourceFullPath(const std::string& path, bool isProtocol, std::string& fullPath);
  static std::string GetResourceFullPath(const std::string& filename);
  // Raises when the file cannot be read (after logging a missing one).
  static std::vector<std::uint8_t> ReadAllBytes(const std::string& path);
  static std::optional<std::vector<std::uint8_t>> LoadSyncStreamingAssets(const std::string& path);
  static bool IsExistStreamingAssets(const std::string& path);

  static void InitResourcePath();

 private:
  ResPathMgr() { InitResourcePath(); }
  static std::unique_ptr<ResPathMgr> _Instance;
};
