#include "uikit/ImageSpriteLoader.h"

namespace Oskrel {

void ImageSpriteLoader::Describe(platform::TypeBuilder<ImageSpriteLoader>& b) {
  b.DisallowMultiple().Requires<platform::Image>();
  b.Field("Target", &ImageSpriteLoader::Target).Field("spriteKey_", &ImageSpriteLoader::spriteKey_);
}

}  // namespace Oskrel
