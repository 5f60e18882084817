#include "resource/pool/PoolGroup.h"

#include <stdexcept>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "resource/pool/PoolManager.h"

namespace Oskrel::Pool {

namespace {

std::string TemplateName(const platform::Component& tpl) { return tpl.Owner() ? tpl.Owner()->Name() : tpl.Name(); }

[[noreturn]] void Missing(const std::string& key) {
  throw std::out_of_range("The given key '" + key + "' was not present in the dictionary.");
}

// Checks at once and then once a frame; ends without despawning when the
// instance was despawned or spawned again since (its serial moved on).
platform::Routine PlaybackBody(std::weak_ptr<PooledObject> weak, uint64_t serial, std::function<bool()> playing) {
  while (true) {
    auto po = weak.lock();
    if (platform::IsNull(po) || po->SpawnSerial() != serial || !po->ObjectPool ||
        !po->ObjectPool->IsSpawned(po.get()))
      co_return;
    if (!playing()) {
      po->Despawn();
      co_return;
    }
    po.reset();
    co_yield nullptr;
  }
}

}  // namespace

void PoolGroup::Describe(platform::TypeBuilder<PoolGroup>& b) {
  b.Field("Name", &PoolGroup::Name)
      .Field("dontDestroyOnLoad", &PoolGroup::dontDestroyOnLoad)
      .Field("ObjectPoolList", &PoolGroup::ObjectPoolList);
}

std::shared_ptr<ObjectPool> PoolGroup::GetPool(const ComponentPtr& tpl) const {
  auto it = templatePoolDict_.find(tpl.get());
  if (it == templatePoolDict_.end()) Missing(tpl ? TemplateName(*tpl) : "null");
  return it->second;
}

std::shared_ptr<ObjectPool> PoolGroup::GetPool(const std::string& templateName) const {
  auto it = namePoolDict_.find(templateName);
  if (it == namePoolDict_.end()) Missing(templateName);
  return it->second;
}

void PoolGroup::InitializeObjectPool(const std::shared_ptr<ObjectPool>& objectPool) {
  if (!objectPool) throw std::invalid_argument("Value cannot be null. (Parameter 'objectPool')");
  if (platform::IsNull(objectPool->Template)) throw std::invalid_argument("The pool has no template");
  const std::string name = TemplateName(*objectPool->Template);
  // Both keys are checked first, so a refused pool is entered nowhere.
  if (templatePoolDict_.contains(objectPool->Template.get()) || namePoolDict_.contains(name))
    throw std::invalid_argument("An item with the same key has already been added. Key: " + name);
  objectPool->Initialize(std::static_pointer_cast<PoolGroup>(shared_from_this()));
  templatePoolDict_[objectPool->Template.get()] = objectPool;
  namePoolDict_[name] = objectPool;
}

void PoolGroup::ReleaseObjectPool(const std::shared_ptr<ObjectPool>& objectPool) {
  if (!objectPool) return;
  objectPool->Release();
  std::erase_if(templatePoolDict_, [&](const auto& kv) { return kv.second == objectPool; });
  std::erase_if(namePoolDict_, [&](const auto& kv) { return kv.second == objectPool; });
}

std::shared_ptr<PooledObject> PoolGroup::Spawn(const ComponentPtr& tpl, const TransformPtr& parent,
                                               platform::Vector3 position, platform::Quaternion rotation) {
  auto it = templatePoolDict_.find(tpl.get());
  if (!tpl || it == templatePoolDict_.end()) return nullptr;
  const auto& pool = it->second;
  auto po = pool->Spawn();
  if (!po) return nullptr;
  auto t = po->transform();
  if (!platform::IsNull(parent)) {
    t->SetParent(parent, pool->WorldPositionStays());
    t->SetLocalPosition(position);
    t->SetLocalRotation(rotation);
  } else {
    t->SetParent(pool->Group, pool->WorldPositionStays());
    t->SetPosition(position);
    t->SetRotation(rotation);
  }
  return po;
}

std::shared_ptr<PooledObject> PoolGroup::Spawn(const ComponentPtr& tpl) {
  return Spawn(tpl, nullptr, platform::Vector3(0), Identity());
}
std::shared_ptr<PooledObject> PoolGroup::Spawn(const ComponentPtr& tpl, const TransformPtr& parent) {
  return Spawn(tpl, parent, platform::Vector3(0), Identity());
}
std::shared_ptr<PooledObject> PoolGroup::Spawn(const ComponentPtr& tpl, platform::Vector3 position) {
  return Spawn(tpl, nullptr, position, Identity());
}
std::shared_ptr<PooledObject> PoolGroup::Spawn(const ComponentPtr& tpl, const TransformPtr& parent,
                                               platform::Vector3 position) {
  return Spawn(tpl, parent, position, Identity());
}

std::shared_ptr<PooledObject> PoolGroup::Spawn(const std::string& name, const TransformPtr& parent,
                                               platform::Vector3 position, platform::Quaternion rotation) {
  auto it = namePoolDict_.find(name);
  if (it == namePoolDict_.end()) return nullptr;
  return Spawn(it->second->Template, parent, position, rotation);
}
std::shared_ptr<PooledObject> PoolGroup::Spawn(const std::string& name) {
  return Spawn(name, nullptr, platform::Vector3(0), Identity());
}
std::shared_ptr<PooledObject> PoolGroup::Spawn(const std::string& name, const TransformPtr& parent) {
  return Spawn(name, parent, platform::Vector3(0), Identity());
}
std::shared_ptr<PooledObject> PoolGroup::Spawn(const std::string& name, platform::Vector3 position) {
  return Spawn(name, nullptr, position, Identity());
}
std::shared_ptr<PooledObject> PoolGroup::Spawn(const std::string& name, const TransformPtr& parent,
                                               platform::Vector3 position) {
  return Spawn(name, parent, position, Identity());
}

void PoolGroup::WatchPlayback(const std::shared_ptr<PooledObject>& po, std::function<bool()> playing) {
  StartCoroutine(PlaybackBody(po, po->SpawnSerial(), std::move(playing)));
}

std::shared_ptr<platform::AudioSource> PoolGroup::Spawn(const std::shared_ptr<platform::AudioSource>& tpl) {
  auto po = Spawn(ComponentPtr(tpl));
  auto source = po ? std::dynamic_pointer_cast<platform::AudioSource>(po->Component) : nullptr;
  if (!source) return nullptr;
  source->Play();
  if (!source->loop) {
    std::weak_ptr<platform::AudioSource> weak = source;
    WatchPlayback(po, [weak] {
      auto s = weak.lock();
      return !platform::IsNull(s) && s->isPlaying();
    });
  }
  return source;
}

std::shared_ptr<platform::ParticleSystem> PoolGroup::Spawn(const std::shared_ptr<platform::ParticleSystem>& tpl) {
  auto po = Spawn(ComponentPtr(tpl));
  auto system = po ? std::dynamic_pointer_cast<platform::ParticleSystem>(po->Component) : nullptr;
  if (!system) return nullptr;
  system->Play();
  std::weak_ptr<platform::ParticleSystem> weak = system;
  WatchPlayback(po, [weak] {
    auto s = weak.lock();
    return !platform::IsNull(s) && s->isPlaying();
  });
  return system;
}

bool PoolGroup::Despawn(const std::shared_ptr<platform::GameObject>& go) {
  if (platform::IsNull(go)) return false;
  auto po = go->GetComponent<PooledObject>();
  if (!po) return false;
  po->Despawn();
  return true;
}

bool PoolGroup::Despawn(const ComponentPtr& component) {
  if (platform::IsNull(component)) return false;
  return Despawn(component->gameObject());
}

void PoolGroup::Despawn(const std::shared_ptr<PooledObject>& pooledObject) {
  if (!platform::IsNull(pooledObject)) pooledObject->Despawn();
}

void PoolGroup::Awake() {
  if (Name.empty()) Name = gameObject()->Name();
  if (dontDestroyOnLoad) platform::DontDestroyOnLoad(gameObject());
  for (const auto& pool : ObjectPoolList) InitializeObjectPool(pool);
  PoolManager::Add(std::static_pointer_cast<PoolGroup>(shared_from_this()));
}

void PoolGroup::OnDestroy() {
  std::vector<std::shared_ptr<ObjectPool>> pools;
  for (const auto& [tpl, pool] : templatePoolDict_) pools.push_back(pool);
  for (const auto& pool : pools) pool->Release();
  templatePoolDict_.clear();
  namePoolDict_.clear();
  PoolManager::Remove(std::static_pointer_cast<PoolGroup>(shared_from_this()));
}

}  // namespace Oskrel::Pool
