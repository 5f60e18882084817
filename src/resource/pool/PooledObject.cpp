#include "resource/pool/PooledObject.h"

#include "platform/GameObject.h"
#include "resource/pool/ObjectPool.h"

namespace Oskrel::Pool {

void PooledObject::Initialize(std::shared_ptr<Pool::ObjectPool> objectPool,
                              std::shared_ptr<platform::Component> component) {
  ObjectPool = std::move(objectPool);
  Component = std::move(component);
}

void PooledObject::Despawn() {
  if (ObjectPool) ObjectPool->Despawn(std::static_pointer_cast<PooledObject>(shared_from_this()), true);
}

void PooledObject::OnSpawned() {
  if (auto go = gameObject()) go->SetActive(true);
}

void PooledObject::OnDespawned() {
  if (auto go = gameObject()) go->SetActive(false);
}

}  // namespace Oskrel::Pool
