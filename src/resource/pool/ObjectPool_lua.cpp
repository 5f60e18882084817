#include "platform/lua/LuaBind.h"
#include "resource/pool/ObjectPool.h"
#include "resource/pool/PoolGroup.h"

QUOR_LUA_BINDING(OskrelPoolObjectPool) {
  using Oskrel::Pool::ObjectPool;
  using platform::lua::Class;
  using platform::lua::Defaults;
  Class<ObjectPool>("Oskrel.Pool.ObjectPool")
      .Constructor<>()
      .Field("Template", &ObjectPool::Template)
      .Field("Group", &ObjectPool::Group)
      .Field("PreloadCount", &ObjectPool::PreloadCount)
      .Field("PreloadDelay", &ObjectPool::PreloadDelay)
      .Field("PreloadFrames", &ObjectPool::PreloadFrames)
      .Field("SpawnCountMax", &ObjectPool::SpawnCountMax)
      .Field("UseFIFO", &ObjectPool::UseFIFO)
      .Field("CullThrehold", &ObjectPool::CullThrehold)
      .Field("CullInterval", &ObjectPool::CullInterval)
      .Field("CullCountPerFrame", &ObjectPool::CullCountPerFrame)
      .Field("InstantiateHandle", &ObjectPool::InstantiateHandle)
      .Field("DestroyHandle", &ObjectPool::DestroyHandle)
      .Property("PoolGroup", &ObjectPool::poolGroup)
      .Property("WorldPositionStays", &ObjectPool::WorldPositionStays)
      .Property("UseCustomGroup", &ObjectPool::UseCustomGroup)
      .Property("SpawnedCount", &ObjectPool::SpawnedCount)
      .Property("DespawnedCount", &ObjectPool::DespawnedCount)
      .Property("TotalCount", &ObjectPool::TotalCount)
      .Method("Initialize", &ObjectPool::Initialize)
      .Method("Spawn", &ObjectPool::Spawn)
      .Method("Despawn", &ObjectPool::Despawn, Defaults(true))
      .Method("Release", &ObjectPool::Release);
}
