#include "platform/ui/UIParticleEmitter.h"

namespace platform {

namespace {
[[maybe_unused]] const bool kRegistered = (ComponentRegistry::Instance().Register<UIParticleEmitter>(), true);
}

void UIParticleEmitter::Describe(TypeBuilder<UIParticleEmitter>& b) {
  b.Field("m_Sprite", &UIParticleEmitter::sprite_)
      .Field("emissionRate", &UIParticleEmitter::emissionRate)
      .Field("duration", &UIParticleEmitter::duration)
      .Field("attractorTarget", &UIParticleEmitter::attractor_);
}

void UIParticleEmitter::SetSprite(std::shared_ptr<Sprite> s) {
  if (s == sprite_) return;
  sprite_ = std::move(s);
  SetAllDirty();
}

}  // namespace platform
