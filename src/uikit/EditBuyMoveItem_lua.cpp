#include "platform/ComponentRegistry.h"
#include "platform/lua/LuaBind.h"
#include "uikit/EditBuyMoveItem.h"

namespace {
[[maybe_unused]] const bool kRegistered = (platform::ComponentRegistry::Instance().Register<EditBuyMoveItem>(), true);
}

QUOR_LUA_BINDING(EditBuyMoveItem) {
  Class<EditBuyMoveItem>("EditBuyMoveItem")
      .Field("rareIcon", &EditBuyMoveItem::rareIcon)
      .Field("itemIcon", &EditBuyMoveItem::itemIcon)
      .Field("starIcon", &EditBuyMoveItem::starIcon)
      .Method("SetBackground", &EditBuyMoveItem::SetBackground)
      .Method("SetItemIcon", &EditBuyMoveItem::SetItemIcon)
      .Method("SetStarIcon", &EditBuyMoveItem::SetStarIcon);
}
