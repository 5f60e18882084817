#pragma once
// The instances of one object template: the ones in use and a first-in
// first-out queue of inactive ones waiting for reuse. Instances are held
// weakly: one destroyed behind the pool's back (with a parent given at
// spawn, say) is dropped when met and never counted or handed out again.

#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Coroutine.h"
#include "platform/Delegate.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "platform/Transform.h"

namespace Oskrel::Pool {

class PoolGroup;
class PooledObject;

class ObjectPool : public std::enable_shared_from_this<ObjectPool> {
 public:
  ObjectPool() = default;
  // A copy (a group's authored list cloned with its object) takes the
  // authored settings only: never the instances, routines or handles of the
  // pool it came from, nor a group object that pool made for itself.
  ObjectPool(const ObjectPool& other);
  ObjectPool& operator=(const ObjectPool& other);

  // The settings a group's authored list stores for each pool.
  static void DescribeRecord(platform::RecordBuilder<ObjectPool>& b);

  using InstantiateFn = platform::Delegate<std::shared_ptr<platform::Component>(std::shared_ptr<platform::Component>)>;
  using DestroyFn = platform::Delegate<void(std::shared_ptr<platform::GameObject>)>;

  // Settings, authored or set before the pool is initialized.
  std::shared_ptr<platform::Component> Template;
  std::shared_ptr<platform::Transform> Group;
  int PreloadCount = 0;
  float PreloadDelay = 0;
  int PreloadFrames = 0;
  int SpawnCountMax = 0;
  bool UseFIFO = false;
  int CullThrehold = 0;
  float CullInterval = 0;
  int CullCountPerFrame = 0;
  InstantiateFn InstantiateHandle;
  DestroyFn DestroyHandle;

  std::shared_ptr<PoolGroup> poolGroup() const { return poolGroup_.lock(); }
  bool WorldPositionStays() const { return worldPositionStays_; }
  bool UseCustomGroup() const { return useCustomGroup_; }

  // Live instances only.
  int SpawnedCount() const;
  int DespawnedCount() const;
  int TotalCount() const { return SpawnedCount() + DespawnedCount(); }
  bool IsSpawned(const PooledObject* po) const;
  bool Preloading() const { return preloadRoutine_ != nullptr; }
  bool Culling() const { return cullDespawnedRoutine_ != nullptr; }

  void Initialize(const std::shared_ptr<PoolGroup>& poolGroup);
  // Null at the cap without FIFO recycling, or when cloning failed.
  std::shared_ptr<PooledObject> Spawn();
  // False (and nothing changes) for an instance not in use.
  bool Despawn(const std::shared_ptr<PooledObject>& pooledObject, bool raiseEvents = true);
  void Release();

  std::shared_ptr<PooledObject> SpawnNew(bool raiseEvents);
  void MarkAsSpawned(const std::shared_ptr<PooledObject>& pooledObject, bool raiseEvents);
  std::shared_ptr<platform::Component> InstantiateInstance(const std::shared_ptr<platform::Component>& tpl);
  void DestroyInstance(const std::shared_ptr<PooledObject>& pooledObject);
  platform::Routine PreloadAsync();
  platform::Routine CullDespawnedAsync();

 private:
  friend platform::Routine PreloadBody(std::shared_ptr<ObjectPool> pool);
  friend platform::Routine CullBody(std::shared_ptr<ObjectPool> pool);

  struct ListEntry {
    std::weak_ptr<PooledObject> obj;
    uint64_t serial;  // the spawn it was entered for
  };
  // The head of the waiting queue, dropping destroyed entries; null when empty.
  std::shared_ptr<PooledObject> TakeWaiting();
  // The oldest instance in use by the FIFO list; null when none is left.
  std::shared_ptr<PooledObject> OldestSpawned();
  void CreateAndPark(int count);

  std::weak_ptr<PoolGroup> poolGroup_;
  bool worldPositionStays_ = true;
  bool useCustomGroup_ = false;
  // The set of instances in use, flat: each instance knows its slot, so
  // entering and leaving cost no allocation.
  struct SetEntry {
    const PooledObject* raw;
    std::weak_ptr<PooledObject> obj;
  };
  std::vector<SetEntry> spawnedHashSet_;
  bool SetContains(const PooledObject* po) const;
  void SetInsert(const std::shared_ptr<PooledObject>& po);
  void SetErase(const PooledObject* po);
  std::list<ListEntry> spawnedList_;
  std::deque<std::weak_ptr<PooledObject>> despawnedQueue_;
  std::shared_ptr<platform::Coroutine> preloadRoutine_;
  std::shared_ptr<platform::Coroutine> cullDespawnedRoutine_;
};

}  // namespace Oskrel::Pool
