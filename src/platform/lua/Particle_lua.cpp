// Particle systems as the scripts reach them.
#include "platform/ParticleSystem.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(EngineParticle) {
  using platform::ParticleSystem;
  using platform::lua::Class;
  Class<ParticleSystem>("Engine.ParticleSystem")
      .Field("duration", &ParticleSystem::duration)
      .Field("loop", &ParticleSystem::loop)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
      .Property("isPlaying", &ParticleSystem::isPlaying)
      .Property("isStopped", &ParticleSystem::isStopped)
      .Property("time", &ParticleSystem::time)
      .Method("Play", &ParticleSystem::Play)
      .Method("Stop", &ParticleSystem::Stop);
}
