#include "platform/lua/LuaBind.h"
#include "resource/pool/PoolGroup.h"

// The indexers are get_Item (by template component or by template name).
QUOR_LUA_BINDING(OskrelPoolPoolGroup) {
  using Oskrel::Pool::ObjectPool;
  using Oskrel::Pool::PooledObject;
  using Oskrel::Pool::PoolGroup;
  using platform::AudioSource;
  using platform::Component;
  using platform::GameObject;
  using platform::ParticleSystem;
  using platform::Quaternion;
  using platform::Transform;
  using platform::Vector3;
  using platform::lua::Class;
  using C = std::shared_ptr<Component>;
  using T = std::shared_ptr<Transform>;
  Class<PoolGroup>("Oskrel.Pool.PoolGroup")
      .Field("Name", &PoolGroup::Name)
      .Field("dontDestroyOnLoad", &PoolGroup::dontDestroyOnLoad)
      .Field("ObjectPoolList", &PoolGroup::ObjectPoolList)
      .Method("get_Item", [](const PoolGroup& g, const C& tpl) { return g.GetPool(tpl); })
      .Method("get_Item", [](const PoolGroup& g, const std::string& name) { return g.GetPool(name); })
      .Method("InitializeObjectPool", &PoolGroup::InitializeObjectPool)
      .Method("ReleaseObjectPool", &PoolGroup::ReleaseObjectPool)
      .Method("Spawn", [](PoolGroup& g, const std::shared_ptr<AudioSource>& tpl) { return g.Spawn(tpl); })
      .Method("Spawn", [](PoolGroup& g, const std::shared_ptr<ParticleSystem>& tpl) { return g.Spawn(tpl); })
      .Method("Spawn", [](PoolGroup& g, const C& tpl) { return g.Spawn(tpl); })
      .Method("Spawn", [](PoolGroup& g, const C& tpl, const T& parent) { return g.Spawn(tpl, parent); })
      .Method("Spawn", [](PoolGroup& g, const C& tpl, Vector3 pos) { return g.Spawn(tpl, pos); })
      .Method("Spawn", [](PoolGroup& g, const C& tpl, const T& parent, Vector3 pos) { return g.Spawn(tpl, parent, pos); })
      .Method("Spawn", [](PoolGroup& g, const C& tpl, const T& parent, Vector3 pos,
                          Quaternion rot) { return g.Spawn(tpl, parent, pos, rot); })
      .Method("Spawn", [](PoolGroup& g, const std::string& name) { return g.Spawn(name); })
      .Method("Spawn", [](PoolGroup& g, const std::string& name, const T& parent) { return g.Spawn(name, parent); })
      .Method("Spawn", [](PoolGroup& g, const std::string& name, Vector3 pos) { return g.Spawn(name, pos); })
      .Method("Spawn", [](PoolGroup& g, const std::string& name, const T& parent,
                          Vector3 pos) { return g.Spawn(name, parent, pos); })
      .Method("Spawn", [](PoolGroup& g, const std::string& name, const T& parent, Vector3 pos,
                          Quaternion rot) { return g.Spawn(name, parent, pos, rot); })
      .Method("Despawn", [](PoolGroup& g, const std::shared_ptr<PooledObject>& po) { g.Despawn(po); })
      .Method("Despawn", [](PoolGroup& g, const std::shared_ptr<GameObject>& go) { return g.Despawn(go); })
      .Method("Despawn", [](PoolGroup& g, const C& c) { return g.Despawn(c); });
}
