#include "platform/ComponentRegistry.h"
#include "platform/lua/LuaBind.h"
#include "uikit/ImageSpriteLoader.h"

namespace {
// Templates name the type before any C++ code touches it.
[[maybe_unused]] const bool kRegistered =
    (platform::ComponentRegistry::Instance().Register<Oskrel::ImageSpriteLoader>(), true);
}

QUOR_LUA_BINDING(OskrelImageSpriteLoader) {
  using Oskrel::ImageSpriteLoader;
  Class<ImageSpriteLoader>("Oskrel.ImageSpriteLoader")
      .Property("SpriteKey", &ImageSpriteLoader::SpriteKey, &ImageSpriteLoader::SetSpriteKey);
}
