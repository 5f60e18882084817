#include "platform/lua/LuaBind.h"
#include "resource/pool/ObjectPool.h"
#include "resource/pool/PooledObject.h"

QUOR_LUA_BINDING(OskrelPoolPooledObject) {
  using Oskrel::Pool::PooledObject;
  using platform::lua::Class;
  Class<PooledObject>("Oskrel.Pool.PooledObject")
      .Field("ObjectPool", &PooledObject::ObjectPool)
      .Field("Component", &PooledObject::Component)
      .Method("Initialize", &PooledObject::Initialize)
      .Method("Despawn", &PooledObject::Despawn)
      .Method("OnSpawned", &PooledObject::OnSpawned)
      .Method("OnDespawned", &PooledObject::OnDespawned);
}
