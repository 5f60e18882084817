// Particle systems as the scripts reach them.
#include "platform/ParticleSystem.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(EngineParticle) {
  using platform::ParticleBurst;
  using platform::ParticleSystem;
  using platform::ParticleSystemStopAction;
  using platform::lua::Class;
  using platform::lua::Defaults;
  using platform::lua::Enum;
  using platform::lua::Value;
  Enum<ParticleSystemStopAction>("Engine.ParticleSystemStopAction")
      .Value("None", ParticleSystemStopAction::None)
      .Value("Disable", ParticleSystemStopAction::Disable)
      .Value("Destroy", ParticleSystemStopAction::Destroy)
      .Value("Callback", ParticleSystemStopAction::Callback);
  Value<ParticleBurst>("Engine.ParticleSystem.Burst")
      .Factory([](float time, int count, int cycles, float interval) { return ParticleBurst{time, count, cycles, interval}; },
               Defaults(1, 0.01f))
      .Field("time", &ParticleBurst::time)
      .Field("count", &ParticleBurst::count)
      .Field("cycleCount", &ParticleBurst::cycleCount)
      .Field("repeatInterval", &ParticleBurst::repeatInterval);
  Class<platform::ParticleSystemRenderer>("Engine.ParticleSystemRenderer");
  Class<ParticleSystem>("Engine.ParticleSystem")
      .Field("duration", &ParticleSystem::duration)
      .Field("loop", &ParticleSystem::loop)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("stopAction", &ParticleSystem::stopAction)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Property("isPlaying", &ParticleSystem::isPlaying)
      .Property("isStopped", &ParticleSystem::isStopped)
      .Property("isPaused", &ParticleSystem::isPaused)
      .Property("isEmitting", &ParticleSystem::isEmitting)
      .Property("particleCount", &ParticleSystem::particleCount)
      .Property("time", &ParticleSystem::time)
      .Property("rateOverTimeMultiplier", [](const ParticleSystem& p) { return p.emission.rateOverTimeMultiplier; },
                [](ParticleSystem& p, float v) { p.emission.rateOverTimeMultiplier = v; })
      .Property("burstCount", [](const ParticleSystem& p) { return p.emission.burstCount(); },
                [](ParticleSystem& p, int n) { p.emission.SetBurstCount(n); })
      .Method("GetBurst", [](const ParticleSystem& p, int i) { return p.emission.GetBurst(i); })
      .Method("SetBurst", [](ParticleSystem& p, int i, const ParticleBurst& b) { p.emission.SetBurst(i, b); })
      .Method("Play", &ParticleSystem::Play, Defaults(true))
      .Method("Stop", &ParticleSystem::Stop, Defaults(true))
      .Method("Pause", &ParticleSystem::Pause, Defaults(true))
      .Method("Clear", &ParticleSystem::Clear, Defaults(true))
      .Method("Emit", &ParticleSystem::Emit)
      .Method("Simulate", &ParticleSystem::Simulate, Defaults(true, true));
}
