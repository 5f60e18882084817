#pragma once
// One item row of a shop screen: rarity background, item icon and star
// icon, each a sprite loader set by key.

#include <memory>
#include <string>

#include "platform/ComponentRegistry.h"
#include "platform/MonoBehaviour.h"
#include "uikit/ImageSpriteLoader.h"

class EditBuyMoveItem : public platform::MonoBehaviour {
  QUOR_OBJECT(EditBuyMoveItem, "EditBuyMoveItem", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<EditBuyMoveItem>& b);

  std::shared_ptr<Oskrel::ImageSpriteLoader> rareIcon;
  std::shared_ptr<Oskrel::ImageSpriteLoader> itemIcon;
  std::shared_ptr<Oskrel::ImageSpriteLoader> starIcon;

  // Each takes a sprite key; an unset loader is logged and left alone.
  void SetBackground(const std::string& sprite);
  void SetItemIcon(const std::string& sprite);
  void SetStarIcon(const std::string& sprite);
};
