#pragma once
// The roots every file lives under: the writable persistent folder, then the
// read-only package (a folder, or on the Android player the application
// archive read through the asset plug-in), and the lookup that tries them in
// that order. Relative paths are joined under their root with the contained
// join; a refused path is "not found".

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
  // The persistent root (writable, searched first).
  static std::string GetAppDataPath();
  // The game folder: the project folder above the data folder ("<game>/Assets").
  static std::string GetProjectPath();
  // A path under the package folder by the contained join; "" when refused.
  static std::string GetPackagePath(const std::string& path);
  static bool TryGetDocumentResourcePath(const std::string& path, bool isProtocol, std::string& fullPath);
  static bool TryGetInAppStreamingPath(const std::string& path, bool isProtocol, std::string& fullPath);
  static bool FileExistsWithCase(const std::string& path);
  static ResourceFullPathType GetResourceFullPath(const std::string& path, bool isProtocol, std::string& fullPath);
  static std::string GetResourceFullPath(const std::string& filename);
  // Null (and an error line) when the file is missing or cannot be read.
  static std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path);
  static std::optional<std::vector<std::uint8_t>> LoadSyncStreamingAssets(const std::string& path);
  static bool IsExistStreamingAssets(const std::string& path);

  static void InitResourcePath();

  // One root of the lookup, mounted by priority when the roots are computed.
  class Source {
   public:
    virtual ~Source() = default;
    virtual ResourceFullPathType Type() const = 0;
    // The file is there, exactly as named.
    virtual bool Exists(const std::string& path) const = 0;
    // The file is there for the path lookup (the editor's file system also
    // finds a name whose letter case differs).
    virtual bool Lookup(const std::string& path) const { return Exists(path); }
    virtual std::optional<std::vector<std::uint8_t>> Read(const std::string& path) const = 0;
    virtual std::string FullPath(const std::string& path, bool isProtocol) const = 0;
  };

 private:
  // The mounted roots, persistent first.
  static const std::vector<std::unique_ptr<Source>>& Sources();
  // The package's root: the last mounted one.
  static const Source& Package();

  ResPathMgr() { InitResourcePath(); }
  static std::unique_ptr<ResPathMgr> _Instance;
};
