#pragma once
// Carried by every pooled instance: its pool, its component matching the
// template's, and a serial that changes with every spawn so that work
// started for one spawn can tell when the instance moved on.

#include <cstdint>
#include <memory>

#include "platform/Component.h"

namespace Oskrel::Pool {

class ObjectPool;

// A plain component: spawning and despawning activate the instance many
// times a second, and it needs no life-cycle calls of its own.
class PooledObject : public platform::Component {
  QUOR_OBJECT(Oskrel::Pool::PooledObject, "Oskrel.Pool.PooledObject", platform::Component)
 public:
  std::shared_ptr<Pool::ObjectPool> ObjectPool;
  std::shared_ptr<platform::Component> Component;

  void Initialize(std::shared_ptr<Pool::ObjectPool> objectPool, std::shared_ptr<platform::Component> component);
  // Gives the instance back to its pool, with events.
  void Despawn();
  virtual void OnSpawned();
  virtual void OnDespawned();

  uint64_t SpawnSerial() const { return spawnSerial_; }

 private:
  friend class Pool::ObjectPool;
  uint64_t spawnSerial_ = 0;
  const Pool::ObjectPool* setOwner_ = nullptr;  // its slot in that pool's set of instances in use
  size_t setIndex_ = 0;
};

}  // namespace Oskrel::Pool
