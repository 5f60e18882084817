#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Asset.h"
#include "platform/Math.h"
#include "platform/Texture.h"

namespace platform {

class Sprite : public Asset {
  QUOR_OBJECT(platform::Sprite, "Engine.Sprite", Asset)
 public:
  Sprite(std::string name, std::string atlasTag, Vector2 size = {64, 64})
      : Asset(std::move(name), AssetKind::Sprite), atlasTag_(std::move(atlasTag)), size_(size) {}
  const std::string& AtlasTag() const { return atlasTag_; }
  Vector2 Size() const { return size_; }
  std::shared_ptr<Asset> Clone() const override;
  // The texture the sprite is cut from; null until set.
  std::shared_ptr<Texture> texture;

 private:
  std::string atlasTag_;
  Vector2 size_;
};

// Payload: {"sprites": ["icon_gold", ...]} (an optional "tag" overrides the
// asset name as the atlas tag).
class SpriteAtlas : public Asset {
  QUOR_OBJECT(platform::SpriteAtlas, "Engine.SpriteAtlas", Asset)
 public:
  SpriteAtlas(std::string name, std::string tag, std::vector<std::string> sprites)
      : Asset(std::move(name), AssetKind::SpriteAtlas), tag_(std::move(tag)), sprites_(std::move(sprites)) {}
  const std::string& Tag() const { return tag_; }
  // Exact name match; a new sprite object on every call, as the engine does.
  std::shared_ptr<Sprite> GetSprite(const std::string& name) const;
  int SpriteCount() const { return static_cast<int>(sprites_.size()); }
  const std::vector<std::string>& SpriteNames() const { return sprites_; }
  std::shared_ptr<Asset> Clone() const override;

 private:
  std::string tag_;
  std::vector<std::string> sprites_;
};

}  // namespace platform
