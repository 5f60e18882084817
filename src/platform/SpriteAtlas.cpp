#include "platform/SpriteAtlas.h"

#include <algorithm>

namespace platform {

std::shared_ptr<Asset> Sprite::Clone() const {
  auto c = std::make_shared<Sprite>(Name(), atlasTag_, size_);
  c->CopyLinksFrom(*this);
  c->texture = texture;
  return c;
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& name) const {
  if (std::find(sprites_.begin(), sprites_.end(), name) == sprites_.end()) return nullptr;
  return std::make_shared<Sprite>(name, tag_);
}

std::shared_ptr<Asset> SpriteAtlas::Clone() const {
  auto c = std::make_shared<SpriteAtlas>(Name(), tag_, sprites_);
  c->CopyLinksFrom(*this);
  return c;
}

}  // namespace platform
