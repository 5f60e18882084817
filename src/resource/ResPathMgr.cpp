#include "resource/ResPathMgr.h"

#include <algorithm>
#include <filesystem>

#include "core/utils/DeviceUtils.h"
#include "platform/DeviceProfile.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "resource/AndroidAssetPlugin.h"

namespace fs = std::filesystem;
using platform::DeviceProfile;
using platform::RuntimePlatform;

std::unique_ptr<ResPathMgr> ResPathMgr::_Instance;
std::string ResPathMgr::ProductPathWithProtocol;
std::string ResPathMgr::ProductPath;
std::string ResPathMgr::BundlePathRelative;
std::string ResPathMgr::ApplicationPath;
std::string ResPathMgr::DocumentPathProtocol;
std::string ResPathMgr::editorBuildTargetName;

namespace {

const DeviceProfile& Device() { return DeviceProfile::Current(); }
bool IsEditor() { return Quor::Utils::DeviceUtils::IsEditor(); }
bool IsAndroidPlayer() { return Quor::Utils::DeviceUtils::IsAndroid() && !IsEditor(); }

std::string Slashes(std::string s) {
  std::replace(s.begin(), s.end(), '\\', '/');
  return s;
}

std::string UriEscape(const std::string& s) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if (std::isalnum(c) || std::string_view("-._~/:").find(static_cast<char>(c)) != std::string_view::npos) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// The files of the folder whose names equal the path's ignoring case.
std::vector<fs::path> CaseInsensitiveMatches(const fs::path& file) {
  platform::Files::ListOptions o;
  o.pattern = file.filename().string();
  o.ignoreCase = true;
  if (o.pattern.empty()) return {};
  return platform::Files::ListFiles(file.parent_path(), o);
}

// The writable persistent folder.
class PersistentSource final : public ResPathMgr::Source {
 public:
  ResourceFullPathType Type() const override { return ResourceFullPathType::InDocument; }
  bool Exists(const std::string& path) const override {
    auto file = platform::JoinUnderRoot(ResPathMgr::GetAppDataPath(), path);
    return file && platform::Files::FileExists(*file);
  }
  std::optional<std::vector<std::uint8_t>> Read(const std::string& path) const override {
    auto file = platform::JoinUnderRoot(ResPathMgr::GetAppDataPath(), path);
    if (!file) return std::nullopt;
    return ResPathMgr::ReadAllBytes(file->generic_string());
  }
  std::string FullPath(const std::string& path, bool isProtocol) const override {
    return (isProtocol ? ResPathMgr::DocumentPathProtocol : ResPathMgr::DocumentPath()) + path;
  }
};

// The package as a folder on disk (every player but Android's, and the editor).
class PackageFolderSource final : public ResPathMgr::Source {
 public:
  ResourceFullPathType Type() const override { return ResourceFullPathType::InApp; }
  bool Exists(const std::string& path) const override {
    auto file = platform::JoinUnderRoot(Slashes(Device().streamingAssetsPath), path);
    return file && platform::Files::FileExists(*file);
  }
  bool Lookup(const std::string& path) const override {
    auto file = platform::JoinUnderRoot(ResPathMgr::ProductPath, path);
    if (!file) return false;
    if (!IsEditor()) return platform::Files::FileExists(*file);
    // The editor's file system ignores letter case; a device's does not.
    if (!platform::Files::FileExists(*file) && CaseInsensitiveMatches(*file).empty()) return false;
    if (!ResPathMgr::FileExistsWithCase(ResPathMgr::ProductPath + path))
      platform::Debug::LogError("出现大小写敏感文件：" + path + ",会造成设备无法读取，请修改");
    return true;
  }
  std::optional<std::vector<std::uint8_t>> Read(const std::string& path) const override {
    auto file = platform::JoinUnderRoot(Slashes(Device().streamingAssetsPath), path);
    if (!file) return std::nullopt;
    return ResPathMgr::ReadAllBytes(file->generic_string());
  }
  std::string FullPath(const std::string& path, bool isProtocol) const override {
    return (isProtocol ? ResPathMgr::ProductPathWithProtocol : ResPathMgr::ProductPath) + path;
  }
};

// The package inside the Android application archive, through the asset plug-in.
class AndroidAssetSource final : public ResPathMgr::Source {
 public:
  ResourceFullPathType Type() const override { return ResourceFullPathType::InApp; }
  bool Exists(const std::string& path) const override {
    return platform::JoinUnderRoot(ResPathMgr::ProductPath, path) && AndroidAssetPlugin::IsAssetExists(path);
  }
  std::optional<std::vector<std::uint8_t>> Read(const std::string& path) const override {
    return AndroidAssetPlugin::GetAssetBytes(path);
  }
  // Archive entries are only reachable by their "jar:" address.
  std::string FullPath(const std::string& path, bool) const override {
    return ResPathMgr::ProductPathWithProtocol + path;
  }
};

std::vector<std::unique_ptr<ResPathMgr::Source>>& MountedSources() {
  static std::vector<std::unique_ptr<ResPathMgr::Source>> sources;
  return sources;
}

void MountSources() {
  auto& sources = MountedSources();
  sources.clear();
  sources.push_back(std::make_unique<PersistentSource>());
  if (IsAndroidPlayer())
    sources.push_back(std::make_unique<AndroidAssetSource>());
  else
    sources.push_back(std::make_unique<PackageFolderSource>());
}

}  // namespace

const std::vector<std::unique_ptr<ResPathMgr::Source>>& ResPathMgr::Sources() {
  if (MountedSources().empty()) MountSources();
  return MountedSources();
}

const ResPathMgr::Source& ResPathMgr::Package() { return *Sources().back(); }

ResPathMgr& ResPathMgr::Instance() {
  if (!_Instance) _Instance.reset(new ResPathMgr());
  return *_Instance;
}

void ResPathMgr::Reinitialize() {
  editorBuildTargetName.clear();
  if (!_Instance)
    Instance();
  else
    InitResourcePath();
}

std::string ResPathMgr::DocumentPath() { return Device().persistentDataPath + "/"; }

std::string ResPathMgr::BundleBuildOutPath() {
  return (fs::path(GetProjectPath()) / "GameOuts/Bundles").lexically_normal().generic_string();
}

std::string ResPathMgr::GetProjectPath() {
  const auto& data = Device().dataPath;
  return data.empty() ? std::string() : fs::path(data).parent_path().generic_string();
}

std::string ResPathMgr::GetPackagePath(const std::string& path) {
  auto p = platform::JoinUnderRoot(Device().streamingAssetsPath, path);
  return p ? p->generic_string() : std::string();
}

std::string ResPathMgr::GetPlatformName() {
  const auto& d = Device();
  if (IsEditor()) {
    if (editorBuildTargetName.empty() || !d.isPlaying) editorBuildTargetName = d.buildTarget;
    if (editorBuildTargetName == "StandaloneOSX") return PlatName_Mac;
    if (editorBuildTargetName == "Android") return PlatName_Android;
    if (editorBuildTargetName == "iOS") return PlatName_Ios;
    return PlatName_Windows;
  }
  switch (d.platform) {
    case RuntimePlatform::OSXEditor:
    case RuntimePlatform::OSXPlayer:
      return PlatName_Mac;
    case RuntimePlatform::IPhonePlayer:
      return PlatName_Ios;
    case RuntimePlatform::Android:
      return PlatName_Android;
    default:
      return PlatName_Windows;
  }
}

std::string ResPathMgr::GetFileProtocol() {
  auto p = Device().platform;
  return p == RuntimePlatform::WindowsEditor || p == RuntimePlatform::WindowsPlayer ? "file:///" : "file://";
}

std::string ResPathMgr::GetAppDataPath() { return Device().persistentDataPath; }

void ResPathMgr::InitResourcePath() {
  const auto& d = Device();
  std::string protocol = GetFileProtocol();
  MountSources();
  BundlePathRelative = BundleDirName() + "/" + GetPlatformName() + "/";
  DocumentPathProtocol = protocol + DocumentPath();
  ApplicationPath.clear();
  ProductPathWithProtocol.clear();
  ProductPath.clear();
  switch (d.platform) {
    case RuntimePlatform::OSXEditor:
    case RuntimePlatform::OSXPlayer:
    case RuntimePlatform::WindowsPlayer:
    case RuntimePlatform::WindowsEditor:
    case RuntimePlatform::LinuxEditor:  // the headless host takes the desktop row
      ApplicationPath = protocol + d.dataPath;
      ProductPathWithProtocol = protocol + Slashes(d.streamingAssetsPath) + "/";
      ProductPath = Slashes(d.streamingAssetsPath) + "/";
      break;
    case RuntimePlatform::IPhonePlayer:
      ApplicationPath = protocol + UriEscape(d.streamingAssetsPath);
      ProductPathWithProtocol = ApplicationPath + "/";
      ProductPath = d.streamingAssetsPath + "/";
      break;
    case RuntimePlatform::Android:
      ApplicationPath = "jar:" + protocol + d.dataPath + "!/assets";
      ProductPathWithProtocol = ApplicationPath + "/";
      ProductPath = d.dataPath + "!/assets/";
      break;
    default:
      break;
  }
  if (platform::Debug::IsEnabled()) {
    const std::string line(56, '=');
    platform::Debug::Log(line);
    platform::Debug::Log("ResourceMgr ApplicationPath: " + ApplicationPath);
    platform::Debug::Log("ResourceMgr ProductPath: " + ProductPath);
    platform::Debug::Log("ResourceMgr ProductPathWithProtocol: " + ProductPathWithProtocol);
    platform::Debug::Log("ResourceMgr DocumentPathProtocol: " + DocumentPathProtocol);
    platform::Debug::Log("ResourceMgr DocumentPath: " + DocumentPath());
    platform::Debug::Log(line);
  }
}

bool ResPathMgr::TryGetDocumentResourcePath(const std::string& path, bool isProtocol, std::string& fullPath) {
  fullPath.clear();
  const Source& persistent = *Sources().front();
  if (!platform::JoinUnderRoot(GetAppDataPath(), path)) return false;
  fullPath = persistent.FullPath(path, isProtocol);
  return persistent.Lookup(path);
}

bool ResPathMgr::TryGetInAppStreamingPath(const std::string& path, bool isProtocol, std::string& fullPath) {
  fullPath.clear();
  if (!platform::JoinUnderRoot(ProductPath, path)) return false;
  fullPath = Package().FullPath(path, isProtocol);
  return Package().Lookup(path);
}

bool ResPathMgr::FileExistsWithCase(const std::string& path) {
  fs::path p(path);
  auto listed = CaseInsensitiveMatches(p);
  if (!platform::Files::FileExists(p) && listed.empty()) return false;
  if (listed.empty()) {
    platform::Debug::LogError("大小写检测文件错误。文件路径：" + path + "，目录：" + p.parent_path().string() +
                              ", 文件名：" + p.filename().string());
    return false;
  }
  return Slashes(listed.front().generic_string()) == Slashes(path);
}

ResourceFullPathType ResPathMgr::GetResourceFullPath(const std::string& path, bool isProtocol, std::string& fullPath) {
  if (path.empty()) platform::Debug::LogError("尝试获取一个空的资源路径");
  for (const auto& source : Sources()) {
    if (!source->Lookup(path)) continue;
    std::string full = source->FullPath(path, isProtocol);
    if (source->Type() == ResourceFullPathType::InDocument && IsEditor())
      platform::Debug::LogWarning("【PersistentDataPath】：" + full);
    fullPath = std::move(full);
    return source->Type();
  }
  // The miss line names the persistent path, made only now: every bundle
  // open comes through here.
  std::string docPath;
  for (const auto& source : Sources())
    if (source->Type() == ResourceFullPathType::InDocument && platform::JoinUnderRoot(GetAppDataPath(), path))
      docPath = source->FullPath(path, isProtocol);
  platform::Debug::LogWarning("本地资源无效：" + (docPath.empty() ? DocumentPath() + path : docPath));
  fullPath.clear();
  return ResourceFullPathType::Invalid;
}

std::string ResPathMgr::GetResourceFullPath(const std::string& filename) {
  std::string full;
  GetResourceFullPath(filename, false, full);
  return full;
}

std::optional<std::vector<std::uint8_t>> ResPathMgr::ReadAllBytes(const std::string& path) {
  if (!platform::Files::FileExists(path)) {
    platform::Debug::LogError("ReadAllBytes 文件不存在:" + path);
    return std::nullopt;
  }
  auto bytes = platform::Files::ReadAllBytes(path);
  if (!bytes) platform::Debug::LogError("ReadAllBytes 文件读取失败:" + path);
  return bytes;
}

bool ResPathMgr::IsExistStreamingAssets(const std::string& path) { return Package().Exists(path); }

std::optional<std::vector<std::uint8_t>> ResPathMgr::LoadSyncStreamingAssets(const std::string& path) {
  if (IsExistStreamingAssets(path)) return Package().Read(path);
  platform::Debug::LogError("StreamingAssets 文件不存在：" + path);
  return std::nullopt;
}
