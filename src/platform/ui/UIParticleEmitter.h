#pragma once
// A UI graphic that emits particles showing one sprite. The substitute keeps
// the emitter's state (sprite, emission rate, duration, attractor target);
// the sprite loaders and watchers drive it.

#include <memory>

#include "platform/SpriteAtlas.h"
#include "platform/Transform.h"
#include "platform/ui/Graphic.h"

namespace platform {

class UIParticleEmitter : public Graphic {
  QUOR_OBJECT(platform::UIParticleEmitter, "Engine.UI.UIParticleEmitter", Graphic)
 public:
  static void Describe(TypeBuilder<UIParticleEmitter>& b);

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> s);
  float emissionRate = 10;
  float duration = 1;
  // Null clears it.
  const std::shared_ptr<Transform>& attractorTarget() const { return attractor_; }
  void SetAttractorTarget(std::shared_ptr<Transform> t) { attractor_ = std::move(t); }

 private:
  std::shared_ptr<Sprite> sprite_;
  std::shared_ptr<Transform> attractor_;
};

}  // namespace platform
