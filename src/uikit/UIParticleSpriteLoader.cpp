#include "uikit/UIParticleSpriteLoader.h"

namespace Oskrel {

void UIParticleSpriteLoader::Describe(platform::TypeBuilder<UIParticleSpriteLoader>& b) {
  b.DisallowMultiple().Requires<platform::UIParticleEmitter>();
  b.Field("Target", &UIParticleSpriteLoader::Target).Field("spriteKey_", &UIParticleSpriteLoader::spriteKey_);
}

}  // namespace Oskrel
