#include "platform/ComponentRegistry.h"
#include "platform/lua/LuaBind.h"
#include "uikit/UIParticleSpriteLoader.h"

namespace {
[[maybe_unused]] const bool kRegistered =
    (platform::ComponentRegistry::Instance().Register<Oskrel::UIParticleSpriteLoader>(), true);
}

QUOR_LUA_BINDING(OskrelUIParticleSpriteLoader) {
  using Oskrel::UIParticleSpriteLoader;
  Class<UIParticleSpriteLoader>("Oskrel.UIParticleSpriteLoader")
      .Property("SpriteKey", &UIParticleSpriteLoader::SpriteKey, &UIParticleSpriteLoader::SetSpriteKey);
}
