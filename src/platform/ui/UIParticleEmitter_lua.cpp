#include "platform/lua/LuaBind.h"
#include "platform/ui/UIParticleEmitter.h"

QUOR_LUA_BINDING(EngineUIParticleEmitter) {
  using platform::UIParticleEmitter;
  Class<UIParticleEmitter>("Engine.UI.UIParticleEmitter")
      .Property("sprite", &UIParticleEmitter::sprite, &UIParticleEmitter::SetSprite)
      .Field("emissionRate", &UIParticleEmitter::emissionRate)
      .Field("duration", &UIParticleEmitter::duration)
      .Field("lifetime", &UIParticleEmitter::lifetime)
      .Method("Play", &UIParticleEmitter::Play)
      .Method("Stop", &UIParticleEmitter::Stop)
      .Property("isPlaying", &UIParticleEmitter::isPlaying)
      .Property("particleCount", &UIParticleEmitter::particleCount)
      .Property("attractorTarget", &UIParticleEmitter::attractorTarget, &UIParticleEmitter::SetAttractorTarget);
}
