#include "hotupdate/VersionFiles.h"

#include "hotupdate/Version.h"
#include "platform/Application.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace Quor::HotUpdate::VersionFiles {
namespace {

std::optional<platform::fs::path> PersistentFile(std::string_view name) {
  return platform::JoinUnderRoot(platform::Application::persistentDataPath(), name);
}

bool Write(std::string_view name, std::string_view text) {
  auto path = PersistentFile(name);
  if (!path) {
    platform::Debug::LogError("write refused: " + std::string(name));
    return false;
  }
  return platform::Files::WriteAllText(*path, text);
}

}  // namespace

bool WriteLocalVersion(std::string_view text) { return Write(Version::VersionFileName, text); }

bool WriteTransferredVersion(std::string_view text) {
  return Write(Version::TransferredVersionFileName, Version::Trimmed(text));
}

std::optional<std::string> ReadTransferredVersion() {
  auto path = PersistentFile(Version::TransferredVersionFileName);
  if (!path || !platform::Files::FileExists(*path)) return std::nullopt;
  return platform::Files::ReadAllText(*path);
}

}  // namespace Quor::HotUpdate::VersionFiles
