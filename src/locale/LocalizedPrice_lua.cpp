#include "locale/LocalizedPrice.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(OskrelLocalizedPrice) {
  using Oskrel::LocalizedPrice;
  Class<LocalizedPrice>("Oskrel.LocalizedPrice")
      .StaticField("GetLocalizedPrice", &LocalizedPrice::GetLocalizedPrice)
      .Property("ProductId", &LocalizedPrice::ProductId, &LocalizedPrice::SetProductId);
}
