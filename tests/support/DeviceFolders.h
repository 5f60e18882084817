#pragma once
// A pretend device's folders under a test's temporary directory: the
// persistent root and the package, made current (with the resource roots
// computed again) for the object's lifetime; the old profile comes back after.

#include <filesystem>
#include <optional>
#include <utility>

#include "platform/DeviceProfile.h"
#include "resource/ResPathMgr.h"

namespace testsupport {

class DeviceFolders {
 public:
  explicit DeviceFolders(const std::filesystem::path& root)
      : persistent(root / "persistent"), package(root / "package") {
    std::filesystem::create_directories(persistent);
    std::filesystem::create_directories(package);
    platform::DeviceProfile p;
    p.persistentDataPath = persistent.string();
    p.streamingAssetsPath = package.string();
    p.dataPath = root.string();
    profile_.emplace(std::move(p));
    ResPathMgr::Reinitialize();
  }
  ~DeviceFolders() {
    profile_.reset();
    ResPathMgr::Reinitialize();
  }
  DeviceFolders(const DeviceFolders&) = delete;
  DeviceFolders& operator=(const DeviceFolders&) = delete;

  const std::filesystem::path persistent;
  const std::filesystem::path package;

 private:
  std::optional<platform::ScopedDeviceProfile> profile_;
};

}  // namespace testsupport
