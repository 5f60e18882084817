#include "resource/ResPathMgr.h"

#include <algorithm>
#include <filesystem>

#include "core/utils/DeviceUtils.h"
#include "core/utils/Errors.h"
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

}  // namespace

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
  // The data path is ".../Assets": the output sits in the project folder beside it.
  return (fs::path(Device().dataPath) / "../GameOuts/Bundles").lexically_normal().generic_string();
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
  auto file = platform::JoinUnderRoot(GetAppDataPath(), path);
  if (!file) return false;
  fullPath = (isProtocol ? DocumentPathProtocol : DocumentPath()) + path;
  return platform::Files::FileExists(*file);
}

bool ResPathMgr::TryGetInAppStreamingPath(const std::string& path, bool isProtocol, std::string& fullPath) {
  fullPath.clear();
  auto file = platform::JoinUnderRoot(ProductPath, path);
  if (!file) return false;
  fullPath = (isProtocol ? ProductPathWithProtocol : ProductPath) + path;
  if (IsAndroidPlayer()) return AndroidAssetPlugin::IsAssetExists(path);
  if (!IsEditor()) return platform::Files::FileExists(*file);
  // The editor's file system ignores letter case; a device's does not.
  if (!platform::Files::FileExists(*file) && CaseInsensitiveMatches(*file).empty()) return false;
  if (!FileExistsWithCase(ProductPath + path))
    platform::Debug::LogError("出现大小写敏感文件：" + path + ",会造成设备无法读取，请修改");
  return true;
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
  std::string docPath, appPath;
  bool inDoc = TryGetDocumentResourcePath(path, isProtocol, docPath);
  bool inApp = TryGetInAppStreamingPath(path, isProtocol || IsAndroidPlayer(), appPath);
  if (inDoc) {
    if (IsEditor()) platform::Debug::LogWarning("【PersistentDataPath】：" + docPath);
    fullPath = docPath;
    return ResourceFullPathType::InDocument;
  }
  if (inApp) {
    fullPath = appPath;
    return ResourceFullPathType::InApp;
  }
  platform::Debug::LogWarning("本地资源无效：" + (docPath.empty() ? DocumentPath() + path : docPath));
  fullPath.clear();
  return ResourceFullPathType::Invalid;
}

std::string ResPathMgr::GetResourceFullPath(const std::string& filename) {
  std::string full;
  GetResourceFullPath(filename, false, full);
  return full;
}

std::vector<std::uint8_t> ResPathMgr::ReadAllBytes(const std::string& path) {
  if (!platform::Files::FileExists(path)) platform::Debug::LogError("ReadAllBytes 文件不存在:" + path);
  auto bytes = platform::Files::ReadAllBytes(path);
  if (!bytes) throw Quor::HostError("Could not find file '" + path + "'");
  return std::move(*bytes);
}

bool ResPathMgr::IsExistStreamingAssets(const std::string& path) {
  if (IsAndroidPlayer()) return platform::JoinUnderRoot(ProductPath, path) && AndroidAssetPlugin::IsAssetExists(path);
  auto file = platform::JoinUnderRoot(Slashes(Device().streamingAssetsPath), path);
  return file && platform::Files::FileExists(*file);
}

std::optional<std::vector<std::uint8_t>> ResPathMgr::LoadSyncStreamingAssets(const std::string& path) {
  if (IsExistStreamingAssets(path)) {
    if (IsAndroidPlayer()) return AndroidAssetPlugin::GetAssetBytes(path);
    return ReadAllBytes(platform::JoinUnderRoot(Slashes(Device().streamingAssetsPath), path)->generic_string());
  }
  platform::Debug::LogError("StreamingAssets 文件不存在：" + path);
  return std::nullopt;
}
