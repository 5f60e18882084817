#include "resource/pool/ObjectPool.h"

#include <algorithm>

#include "core/WaitForFrame.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "resource/pool/PoolGroup.h"
#include "resource/pool/PooledObject.h"

namespace Oskrel::Pool {

namespace {

std::shared_ptr<PooledObject> Live(const std::weak_ptr<PooledObject>& w) {
  auto p = w.lock();
  if (platform::IsNull(p) || !p->Owner() || p->Owner()->IsDestroyed()) return nullptr;
  return p;
}

bool IsUiTemplate(const platform::Component& tpl) {
  auto* go = tpl.Owner();
  return go && dynamic_cast<platform::RectTransform*>(go->TransformRaw()) != nullptr;
}

}  // namespace

ObjectPool::ObjectPool(const ObjectPool& other) : std::enable_shared_from_this<ObjectPool>() { *this = other; }

ObjectPool& ObjectPool::operator=(const ObjectPool& other) {
  if (this == &other) return *this;
  Template = other.Template;
  Group = other.useCustomGroup_ ? nullptr : other.Group;
  PreloadCount = other.PreloadCount;
  PreloadDelay = other.PreloadDelay;
  PreloadFrames = other.PreloadFrames;
  SpawnCountMax = other.SpawnCountMax;
  UseFIFO = other.UseFIFO;
  CullThrehold = other.CullThrehold;
  CullInterval = other.CullInterval;
  CullCountPerFrame = other.CullCountPerFrame;
  return *this;
}

void ObjectPool::DescribeRecord(platform::RecordBuilder<ObjectPool>& b) {
  b.Field("Template", &ObjectPool::Template)
      .Field("Group", &ObjectPool::Group,
             [](ObjectPool& dst, const ObjectPool& src, const platform::CloneMap& map) {
               dst.Group = src.useCustomGroup_ ? nullptr : map.Map(src.Group);
             })
      .Field("PreloadCount", &ObjectPool::PreloadCount)
      .Field("PreloadDelay", &ObjectPool::PreloadDelay)
      .Field("PreloadFrames", &ObjectPool::PreloadFrames)
      .Field("SpawnCountMax", &ObjectPool::SpawnCountMax)
      .Field("UseFIFO", &ObjectPool::UseFIFO)
      .Field("CullThrehold", &ObjectPool::CullThrehold)
      .Field("CullInterval", &ObjectPool::CullInterval)
      .Field("CullCountPerFrame", &ObjectPool::CullCountPerFrame);
}

bool ObjectPool::SetContains(const PooledObject* po) const {
  return po && po->setOwner_ == this && po->setIndex_ < spawnedHashSet_.size() &&
         spawnedHashSet_[po->setIndex_].raw == po;
}

void ObjectPool::SetInsert(const std::shared_ptr<PooledObject>& po) {
  if (SetContains(po.get())) return;
  po->setOwner_ = this;
  po->setIndex_ = spawnedHashSet_.size();
  spawnedHashSet_.push_back({po.get(), po});
}

void ObjectPool::SetErase(const PooledObject* po) {
  size_t i = po->setIndex_;
  if (i + 1 != spawnedHashSet_.size()) {
    spawnedHashSet_[i] = std::move(spawnedHashSet_.back());
    if (auto moved = spawnedHashSet_[i].obj.lock()) moved->setIndex_ = i;
  }
  spawnedHashSet_.pop_back();
}

int ObjectPool::SpawnedCount() const {
  int n = 0;
  for (const auto& e : spawnedHashSet_)
    if (Live(e.obj)) ++n;
  return n;
}

int ObjectPool::DespawnedCount() const {
  int n = 0;
  for (const auto& w : despawnedQueue_)
    if (Live(w)) ++n;
  return n;
}

bool ObjectPool::IsSpawned(const PooledObject* po) const {
  return SetContains(po) && Live(spawnedHashSet_[po->setIndex_].obj);
}

void ObjectPool::Initialize(const std::shared_ptr<PoolGroup>& poolGroup) {
  poolGroup_ = poolGroup;
  worldPositionStays_ = !(Template && IsUiTemplate(*Template));
  if (platform::IsNull(Group) && poolGroup) {
    std::string name = Template && Template->Owner() ? Template->Owner()->Name() : "Pool";
    std::shared_ptr<platform::GameObject> go;
    if (!worldPositionStays_) {
      go = platform::GameObject::CreateWithRectTransform(name, poolGroup->transform());
      auto rt = std::static_pointer_cast<platform::RectTransform>(go->transform());
      rt->SetAnchorMin({0, 0});
      rt->SetAnchorMax({1, 1});
      rt->SetOffsetMin({0, 0});
      rt->SetOffsetMax({0, 0});
    } else {
      go = platform::GameObject::Create(name, poolGroup->transform());
    }
    Group = go->transform();
    useCustomGroup_ = true;
  }
  if (Template && Template->Owner()) {
    auto* go = Template->Owner();
    if (go->SceneRaw() && go->SceneRaw()->isLoaded()) go->SetActive(false);
  }
  if (PreloadCount == 0) return;
  if (PreloadDelay > 0 || PreloadFrames > 0) {
    if (poolGroup) preloadRoutine_ = poolGroup->StartCoroutine(PreloadAsync());
    return;
  }
  if (PreloadCount > 0) CreateAndPark(PreloadCount);
}

void ObjectPool::CreateAndPark(int count) {
  for (int i = 0; i < count; ++i)
    if (auto po = SpawnNew(false)) Despawn(po, false);
}

std::shared_ptr<PooledObject> ObjectPool::TakeWaiting() {
  while (!despawnedQueue_.empty()) {
    auto p = Live(despawnedQueue_.front());
    despawnedQueue_.pop_front();
    if (p) return p;
  }
  return nullptr;
}

std::shared_ptr<PooledObject> ObjectPool::OldestSpawned() {
  while (!spawnedList_.empty()) {
    const ListEntry& e = spawnedList_.front();
    auto p = Live(e.obj);
    if (p && IsSpawned(p.get()) && p->spawnSerial_ == e.serial) return p;
    spawnedList_.pop_front();  // despawned while FIFO was off, respawned since, or destroyed
  }
  return nullptr;
}

std::shared_ptr<PooledObject> ObjectPool::Spawn() {
  if (SpawnCountMax > 0 && SpawnedCount() >= SpawnCountMax) {
    if (!UseFIFO) return nullptr;
    auto oldest = OldestSpawned();
    if (!oldest) return nullptr;
    Despawn(oldest, true);
    auto head = TakeWaiting();
    if (!head) return nullptr;
    MarkAsSpawned(head, true);
    return head;
  }
  if (auto head = TakeWaiting()) {
    MarkAsSpawned(head, true);
    return head;
  }
  return SpawnNew(true);
}

std::shared_ptr<PooledObject> ObjectPool::SpawnNew(bool raiseEvents) {
  auto comp = InstantiateInstance(Template);
  if (platform::IsNull(comp) || !comp->Owner()) return nullptr;
  auto go = comp->gameObject();
  go->transform()->SetParent(Group, worldPositionStays_);
  auto po = go->GetOrAddComponent<PooledObject>();
  if (!po) return nullptr;
  po->Initialize(shared_from_this(), comp);
  MarkAsSpawned(po, raiseEvents);
  return po;
}

void ObjectPool::MarkAsSpawned(const std::shared_ptr<PooledObject>& pooledObject, bool raiseEvents) {
  if (!pooledObject) return;
  ++pooledObject->spawnSerial_;
  SetInsert(pooledObject);
  if (UseFIFO) spawnedList_.push_back({pooledObject, pooledObject->spawnSerial_});
  if (raiseEvents) pooledObject->OnSpawned();
}

bool ObjectPool::Despawn(const std::shared_ptr<PooledObject>& pooledObject, bool raiseEvents) {
  if (!pooledObject) return false;
  if (!SetContains(pooledObject.get())) return false;
  SetErase(pooledObject.get());
  if (UseFIFO)
    spawnedList_.remove_if([&](const ListEntry& e) { return e.obj.lock() == pooledObject; });
  if (!Live(pooledObject)) return false;  // destroyed while in use: gone, not parked
  ++pooledObject->spawnSerial_;  // ends work started for the spawn just over
  despawnedQueue_.push_back(pooledObject);
  if (raiseEvents) {
    pooledObject->OnDespawned();
  } else if (auto go = pooledObject->gameObject()) {
    go->SetActive(false);
  }
  if (CullThrehold > 0 && !cullDespawnedRoutine_ && TotalCount() > CullThrehold)
    if (auto g = poolGroup()) cullDespawnedRoutine_ = g->StartCoroutine(CullDespawnedAsync());
  return true;
}

std::shared_ptr<platform::Component> ObjectPool::InstantiateInstance(const std::shared_ptr<platform::Component>& tpl) {
  if (InstantiateHandle) return InstantiateHandle(tpl);
  return platform::Instantiate(tpl);
}

void ObjectPool::DestroyInstance(const std::shared_ptr<PooledObject>& pooledObject) {
  auto go = pooledObject ? pooledObject->gameObject() : nullptr;
  if (platform::IsNull(go)) return;
  if (DestroyHandle) {
    DestroyHandle(go);
  } else {
    platform::Destroy(go);
  }
}

void ObjectPool::Release() {
  auto g = poolGroup();
  if (!platform::IsNull(g)) {
    g->StopCoroutine(preloadRoutine_);
    g->StopCoroutine(cullDespawnedRoutine_);
  }
  preloadRoutine_.reset();
  cullDespawnedRoutine_.reset();
  for (const auto& e : spawnedHashSet_)
    if (auto p = Live(e.obj)) DestroyInstance(p);
  for (const auto& w : despawnedQueue_)
    if (auto p = Live(w)) DestroyInstance(p);
  spawnedHashSet_.clear();
  spawnedList_.clear();
  despawnedQueue_.clear();
  if (useCustomGroup_) {
    if (!platform::IsNull(Group)) platform::Destroy(Group->gameObject());
    Group.reset();
    useCustomGroup_ = false;
  }
  poolGroup_.reset();
}

// Preloading spread over frames: P instances in F steps.
platform::Routine PreloadBody(std::shared_ptr<ObjectPool> pool) {
  if (pool->PreloadDelay > 0) co_yield platform::WaitForSeconds{pool->PreloadDelay};
  if (pool->SpawnCountMax >= 1) pool->PreloadCount = std::min(pool->PreloadCount, pool->SpawnCountMax);
  const int p = pool->PreloadCount;
  const int f = pool->PreloadFrames;
  if (p <= 0) {  // nothing to make, as on the synchronous path
    pool->preloadRoutine_.reset();
    co_return;
  }
  if (f <= 0) {  // started only for the delay: everything in one step
    pool->CreateAndPark(p);
    pool->preloadRoutine_.reset();
    co_return;
  }
  for (int step = 0; step < f; ++step) {
    int make = p < f ? 1 : p / f + (step < p % f ? 1 : 0);
    for (int i = 0; i < make; ++i) {
      if (pool->TotalCount() >= pool->PreloadCount) {
        pool->preloadRoutine_.reset();
        co_return;
      }
      if (auto po = pool->SpawnNew(false)) pool->Despawn(po, false);
    }
    int wait = p < f ? f / p + (step < f % p ? 1 : 0) : 1;
    if (wait > 1) {
      co_yield std::make_shared<WaitForFrame>(wait);
    } else {
      co_yield nullptr;
    }
  }
  pool->preloadRoutine_.reset();
}

// Culling: a few waiting instances per interval, down to the threshold.
platform::Routine CullBody(std::shared_ptr<ObjectPool> pool) {
  if (pool->CullInterval <= 0) pool->CullInterval = 0.5f;
  if (pool->CullCountPerFrame < 1) pool->CullCountPerFrame = 1;
  co_yield platform::WaitForSeconds{pool->CullInterval};
  while (true) {
    if (pool->TotalCount() <= pool->CullThrehold) {
      pool->cullDespawnedRoutine_.reset();
      co_return;
    }
    for (int i = 0; i < pool->CullCountPerFrame; ++i) {
      auto victim = pool->TakeWaiting();
      if (!victim) break;
      pool->DestroyInstance(victim);
      if (pool->TotalCount() <= pool->CullThrehold) {
        pool->cullDespawnedRoutine_.reset();
        co_return;
      }
    }
    co_yield platform::WaitForSeconds{pool->CullInterval};
  }
}

platform::Routine ObjectPool::PreloadAsync() { return PreloadBody(shared_from_this()); }
platform::Routine ObjectPool::CullDespawnedAsync() { return CullBody(shared_from_this()); }

}  // namespace Oskrel::Pool
