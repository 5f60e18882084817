#include "platform/Shader.h"

#include <string>
#include <unordered_map>
#include <vector>

#include <map>
#include <mutex>

namespace platform {

namespace {
std::mutex& Lock() {
  static std::mutex m;
  return m;
}
std::map<std::string, std::shared_ptr<Shader>, std::less<>>& Table() {
  static std::map<std::string, std::shared_ptr<Shader>, std::less<>> t;
  return t;
}
}  // namespace

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
  std::lock_guard lock(Lock());
  auto it = Table().find(name);
  return it == Table().end() || it->second->IsDestroyed() ? nullptr : it->second;
}

std::shared_ptr<Shader> Shader::Install(const std::string& name) {
  auto s = std::make_shared<Shader>(name);
  std::lock_guard lock(Lock());
  Table()[name] = s;
  return s;
}

void Shader::Uninstall(const std::string& name) {
  std::lock_guard lock(Lock());
  Table().erase(name);
}

void Shader::UninstallAll() {
  std::lock_guard lock(Lock());
  Table().clear();
}

namespace {
struct PropertyIds {
  std::unordered_map<std::string, int> byName;
  std::vector<std::string> names;
};
PropertyIds& Ids() {
  static PropertyIds ids;
  return ids;
}
}  // namespace

int Shader::PropertyToID(const std::string& name) {
  auto& ids = Ids();
  auto [it, added] = ids.byName.emplace(name, static_cast<int>(ids.names.size()) + 1);
  if (added) ids.names.push_back(name);
  return it->second;
}

std::string Shader::PropertyName(int id) {
  const auto& names = Ids().names;
  return id >= 1 && id <= static_cast<int>(names.size()) ? names[static_cast<size_t>(id - 1)] : std::string();
}

}  // namespace platform
