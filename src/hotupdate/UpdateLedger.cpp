#include "hotupdate/UpdateLedger.h"

#include <filesystem>
#include <optional>
#include <sstream>

#include "platform/Files.h"
#include "platform/Log.h"
#include "resource/ResPathMgr.h"

namespace Quor::HotUpdate {

namespace {


std::string& Running() {
  static std::string version;  // the update this process is installing
  return version;
}

std::optional<std::filesystem::path> LedgerPath() {
  const std::string root = ResPathMgr::GetAppDataPath();
  if (root.empty()) return std::nullopt;
  return platform::JoinUnderRoot(root, UpdateLedger::FileName);
}

}  // namespace

void UpdateLedger::Settle(const std::string& version) {
  auto path = LedgerPath();
  if (!path || !platform::Files::FileExists(*path)) return;
  std::istringstream lines(platform::Files::ReadAllText(*path).value_or(""));
  std::string recorded;
  std::getline(lines, recorded);
  if (!version.empty() && recorded == version) return;  // the same update goes on
  const std::string root = ResPathMgr::GetAppDataPath();
  int removed = 0;
  for (std::string name; std::getline(lines, name);) {
    if (name.empty()) continue;
    auto file = platform::JoinUnderRoot(root, name);
    if (file && platform::Files::FileExists(*file) && platform::Files::DeleteFile(*file)) ++removed;
  }
  platform::Files::DeleteFile(*path);
  platform::Debug::LogWarning("Removed " + std::to_string(removed) + " file(s) of the unfinished update to " +
                              recorded + (version.empty() ? std::string() : ", now " + version));
}

void UpdateLedger::Begin(const std::string& version) {
  Settle(version);
  Running() = version;
  auto path = LedgerPath();
  if (!path || platform::Files::FileExists(*path)) return;  // continuing the same update
  platform::Files::WriteAllText(*path, version + "\n");
}

void UpdateLedger::Installed(const std::string& name) {
  if (Running().empty()) return;
  if (auto path = LedgerPath()) platform::Files::AppendAllText(*path, name + "\n");
}

void UpdateLedger::Finish() {
  Running().clear();
  if (auto path = LedgerPath()) platform::Files::DeleteFile(*path);
}

}  // namespace Quor::HotUpdate
