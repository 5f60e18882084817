#include "platform/lua/LuaBind.h"
#include "resource/pool/PoolManager.h"

QUOR_LUA_BINDING(OskrelPoolPoolManager) {
  using Oskrel::Pool::PoolManager;
  using platform::lua::Class;
  Class<PoolManager>("Oskrel.Pool.PoolManager")
      .StaticProperty("Group", [] { return PoolManager::Group(); })
      .Static("CreateGroup", &PoolManager::CreateGroup)
      .Static("DestroyGroup", &PoolManager::DestroyGroup)
      .Static("DestroyAll", &PoolManager::DestroyAll)
      .Static("GetGroup", &PoolManager::GetGroup)
      .Static("TryGetGroup", &PoolManager::TryGetGroup)
      .Static("Add", &PoolManager::Add)
      .Static("Remove", &PoolManager::Remove);
}
