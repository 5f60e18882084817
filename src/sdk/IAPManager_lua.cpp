#include "platform/lua/LuaBind.h"
#include "sdk/IAPManager.h"

QUOR_LUA_BINDING(IAPManager) {
  using namespace platform::lua;
  Class<IAPManager>("IAPManager")
      .StaticProperty("Inst", [] { return IAPManager::Inst(); })
      .StaticField("destroyed", &IAPManager::destroyed)
      .Method("QuerySkuDetails", &IAPManager::QuerySkuDetails)
      .Method("GetSkuDetailPrice", &IAPManager::GetSkuDetailPrice);
}
