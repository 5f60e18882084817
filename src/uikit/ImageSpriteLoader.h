#pragma once
// A sprite loader over the image on its object.

#include "platform/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "uikit/SpriteLoader.h"

namespace Oskrel {

struct ImageSpriteTarget {
  static void SetSprite(platform::Image& image, std::shared_ptr<platform::Sprite> sprite) {
    image.SetSprite(std::move(sprite));
  }
  static void SetEnabled(platform::Image& image, bool enabled) { image.SetEnabled(enabled); }
};

class ImageSpriteLoader : public SpriteLoader<platform::Image, ImageSpriteTarget> {
  QUOR_OBJECT(Oskrel::ImageSpriteLoader, "Oskrel.ImageSpriteLoader", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<ImageSpriteLoader>& b);
};

}  // namespace Oskrel
