#include "platform/Shader.h"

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

}  // namespace platform
