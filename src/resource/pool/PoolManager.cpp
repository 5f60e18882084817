#include "resource/pool/PoolManager.h"

#include <stdexcept>

#include "platform/GameObject.h"

namespace Oskrel::Pool {

namespace {
std::shared_ptr<platform::Transform>& GroupRef() {
  static std::shared_ptr<platform::Transform> group;
  return group;
}
}  // namespace

std::map<std::string, std::shared_ptr<PoolGroup>>& PoolManager::Dict() {
  static std::map<std::string, std::shared_ptr<PoolGroup>> poolGroupDict_;
  // A group whose destruction took effect without reaching Remove (its
  // runtime went away) is no longer registered.
  std::erase_if(poolGroupDict_, [](const auto& kv) { return platform::IsNull(kv.second); });
  return poolGroupDict_;
}

std::shared_ptr<platform::Transform> PoolManager::Group() {
  auto& g = GroupRef();
  if (platform::IsNull(g)) {
    auto go = platform::GameObject::Create("PoolManager");
    platform::DontDestroyOnLoad(go);
    g = go->transform();
  }
  return g;
}

std::shared_ptr<PoolGroup> PoolManager::CreateGroup(const std::string& groupName) {
  if (Dict().contains(groupName)) return nullptr;
  auto go = platform::GameObject::Create(groupName, Group());
  return go->AddComponent<PoolGroup>();
}

bool PoolManager::DestroyGroup(const std::string& groupName) {
  auto& d = Dict();
  auto it = d.find(groupName);
  if (it == d.end()) return false;
  platform::Destroy(it->second->gameObject());
  return true;
}

void PoolManager::DestroyAll() {
  for (const auto& [name, group] : Dict()) platform::Destroy(group->gameObject());
}

std::shared_ptr<PoolGroup> PoolManager::GetGroup(const std::string& groupName) {
  auto& d = Dict();
  auto it = d.find(groupName);
  if (it == d.end()) throw std::out_of_range("The given key '" + groupName + "' was not present in the dictionary.");
  return it->second;
}

bool PoolManager::TryGetGroup(const std::string& groupName, std::shared_ptr<PoolGroup>& poolGroup) {
  auto& d = Dict();
  auto it = d.find(groupName);
  poolGroup = it == d.end() ? nullptr : it->second;
  return poolGroup != nullptr;
}

void PoolManager::Add(const std::shared_ptr<PoolGroup>& poolGroup) {
  if (!poolGroup) return;
  auto& d = Dict();
  if (d.contains(poolGroup->Name))
    throw std::invalid_argument("An item with the same key has already been added. Key: " + poolGroup->Name);
  d[poolGroup->Name] = poolGroup;
}

void PoolManager::Remove(const std::shared_ptr<PoolGroup>& poolGroup) {
  if (!poolGroup) return;
  auto& d = Dict();
  auto it = d.find(poolGroup->Name);
  if (it != d.end() && it->second == poolGroup) d.erase(it);
}

}  // namespace Oskrel::Pool
