#pragma once
// Shared fixtures of the resource tests: file helpers and an engine setting
// the test controls.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/EngineSetting.h"
#include "resource/AndroidAssetPlugin.h"
#include "support/TempFolder.h"
#include "platform/DeviceProfile.h"

namespace resource_test {

using TempDir = platform::testing::TempFolder;

inline void WriteText(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

inline std::string ReadText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Installs one settings object as the built-in asset for the test's life, so
// changed values stay visible as they do while the engine keeps it loaded.
class ScopedEngineSetting {
 public:
  ScopedEngineSetting() : setting_(std::make_shared<EngineSetting>()) {
    EngineSetting::SetLoader([s = setting_] { return s; });
  }
  ~ScopedEngineSetting() { EngineSetting::SetLoader(nullptr); }
  EngineSetting* operator->() { return setting_.get(); }

 private:
  std::shared_ptr<EngineSetting> setting_;
};

// The Java side of the Android plug-in, answering from a folder.
class FolderJavaClass : public AndroidAssetJavaClass {
 public:
  explicit FolderJavaClass(std::filesystem::path root) : root_(std::move(root)) {}
  bool isAssetExists(const std::string& path) override {
    ++calls;
    return std::filesystem::is_regular_file(root_ / path);
  }
  std::string getAssetString(const std::string& path) override { return ReadText(root_ / path); }
  std::vector<std::uint8_t> getAssetBytes(const std::string& path) override {
    auto s = ReadText(root_ / path);
    return {s.begin(), s.end()};
  }
  int calls = 0;

 private:
  std::filesystem::path root_;
};

}  // namespace resource_test
