#pragma once
// A named set of pools on one scene object, which parents their instances
// and runs their routines. Creating the component initializes its authored
// pools and registers the group with the manager; destroying it releases
// every pool.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/AudioSource.h"
#include "platform/Math.h"
#include "platform/MonoBehaviour.h"
#include "platform/ParticleSystem.h"
#include "platform/Transform.h"
#include "resource/pool/ObjectPool.h"
#include "resource/pool/PooledObject.h"

namespace Oskrel::Pool {

class PoolGroup : public platform::MonoBehaviour {
  QUOR_OBJECT(Oskrel::Pool::PoolGroup, "Oskrel.Pool.PoolGroup", platform::MonoBehaviour)
 public:
  using ComponentPtr = std::shared_ptr<platform::Component>;
  // The authored fields templates and scene documents fill, the pool list
  // as records of each pool's settings.
  static void Describe(platform::TypeBuilder<PoolGroup>& b);

  using TransformPtr = std::shared_ptr<platform::Transform>;

  std::string Name;
  bool dontDestroyOnLoad = false;
  std::vector<std::shared_ptr<ObjectPool>> ObjectPoolList;

  // The indexers: a missing key throws std::out_of_range naming it.
  std::shared_ptr<ObjectPool> GetPool(const ComponentPtr& tpl) const;
  std::shared_ptr<ObjectPool> GetPool(const std::string& templateName) const;
  // Throws std::invalid_argument when the template or its name is taken.
  void InitializeObjectPool(const std::shared_ptr<ObjectPool>& objectPool);
  void ReleaseObjectPool(const std::shared_ptr<ObjectPool>& objectPool);

  // The core spawn: with a parent the instance takes the local position and
  // rotation, without one it goes under its pool's group at the world pose.
  std::shared_ptr<PooledObject> Spawn(const ComponentPtr& tpl, const TransformPtr& parent, platform::Vector3 position,
                                      platform::Quaternion rotation);
  std::shared_ptr<PooledObject> Spawn(const ComponentPtr& tpl);
  std::shared_ptr<PooledObject> Spawn(const ComponentPtr& tpl, const TransformPtr& parent);
  std::shared_ptr<PooledObject> Spawn(const ComponentPtr& tpl, platform::Vector3 position);
  std::shared_ptr<PooledObject> Spawn(const ComponentPtr& tpl, const TransformPtr& parent, platform::Vector3 position);
  // By the template object's name; null when no pool has it.
  std::shared_ptr<PooledObject> Spawn(const std::string& name, const TransformPtr& parent, platform::Vector3 position,
                                      platform::Quaternion rotation);
  std::shared_ptr<PooledObject> Spawn(const std::string& name);
  std::shared_ptr<PooledObject> Spawn(const std::string& name, const TransformPtr& parent);
  std::shared_ptr<PooledObject> Spawn(const std::string& name, platform::Vector3 position);
  std::shared_ptr<PooledObject> Spawn(const std::string& name, const TransformPtr& parent, platform::Vector3 position);
  // The instance's matching component when it is a T.
  template <class T>
  std::shared_ptr<T> Spawn(const ComponentPtr& tpl, const TransformPtr& parent, platform::Vector3 position,
                           platform::Quaternion rotation) {
    auto po = Spawn(tpl, parent, position, rotation);
    return po ? std::dynamic_pointer_cast<T>(po->Component) : nullptr;
  }
  template <class T>
  std::shared_ptr<T> Spawn(const ComponentPtr& tpl) {
    return Spawn<T>(tpl, nullptr, platform::Vector3(0), Identity());
  }
  template <class T>
  std::shared_ptr<T> Spawn(const ComponentPtr& tpl, const TransformPtr& parent) {
    return Spawn<T>(tpl, parent, platform::Vector3(0), Identity());
  }
  template <class T>
  std::shared_ptr<T> Spawn(const ComponentPtr& tpl, platform::Vector3 position) {
    return Spawn<T>(tpl, nullptr, position, Identity());
  }
  template <class T>
  std::shared_ptr<T> Spawn(const ComponentPtr& tpl, const TransformPtr& parent, platform::Vector3 position) {
    return Spawn<T>(tpl, parent, position, Identity());
  }
  // Played at once; despawned when playback ends (a looping sound never is).
  std::shared_ptr<platform::AudioSource> Spawn(const std::shared_ptr<platform::AudioSource>& tpl);
  std::shared_ptr<platform::ParticleSystem> Spawn(const std::shared_ptr<platform::ParticleSystem>& tpl);

  // True when the object carries a pooled instance's component (it is then despawned).
  bool Despawn(const std::shared_ptr<platform::GameObject>& go);
  bool Despawn(const ComponentPtr& component);
  void Despawn(const std::shared_ptr<PooledObject>& pooledObject);

  static platform::Quaternion Identity() { return platform::Quaternion(1, 0, 0, 0); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Starts the routine that despawns the instance once `playing` turns false.
  void WatchPlayback(const std::shared_ptr<PooledObject>& po, std::function<bool()> playing);

  std::unordered_map<const platform::Component*, std::shared_ptr<ObjectPool>> templatePoolDict_;
  std::unordered_map<std::string, std::shared_ptr<ObjectPool>> namePoolDict_;
};

}  // namespace Oskrel::Pool
