#include "uikit/EditBuyMoveItem.h"

#include "platform/Log.h"

namespace {

void SetKey(const std::shared_ptr<Oskrel::ImageSpriteLoader>& loader, const char* field, const std::string& key) {
  if (platform::IsNull(loader)) {
    platform::Debug::LogError(std::string("EditBuyMoveItem: ") + field + " is not set");
    return;
  }
  loader->SetSpriteKey(key);
}

}  // namespace

void EditBuyMoveItem::Describe(platform::TypeBuilder<EditBuyMoveItem>& b) {
  b.Field("rareIcon", &EditBuyMoveItem::rareIcon)
      .Field("itemIcon", &EditBuyMoveItem::itemIcon)
      .Field("starIcon", &EditBuyMoveItem::starIcon);
}

void EditBuyMoveItem::SetBackground(const std::string& sprite) { SetKey(rareIcon, "rareIcon", sprite); }
void EditBuyMoveItem::SetItemIcon(const std::string& sprite) { SetKey(itemIcon, "itemIcon", sprite); }
void EditBuyMoveItem::SetStarIcon(const std::string& sprite) { SetKey(starIcon, "starIcon", sprite); }
