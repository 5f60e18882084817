#pragma once
// A sprite loader over the UI particle emitter on its object.

#include "platform/ComponentRegistry.h"
#include "platform/ui/UIParticleEmitter.h"
#include "uikit/SpriteLoader.h"

namespace Oskrel {

struct ParticleSpriteTarget {
  static void SetSprite(platform::UIParticleEmitter& emitter, std::shared_ptr<platform::Sprite> sprite) {
    emitter.SetSprite(std::move(sprite));
  }
  static void SetEnabled(platform::UIParticleEmitter& emitter, bool enabled) { emitter.SetEnabled(enabled); }
};

class UIParticleSpriteLoader : public SpriteLoader<platform::UIParticleEmitter, ParticleSpriteTarget> {
  QUOR_OBJECT(Oskrel::UIParticleSpriteLoader, "Oskrel.UIParticleSpriteLoader", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<UIParticleSpriteLoader>& b);
};

}  // namespace Oskrel
