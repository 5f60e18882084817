#include "scene/ParticleSystemRealPlay.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ParticleSystem.h"
#include "platform/Time.h"

using namespace platform;

ParticleSystemRealPlay::~ParticleSystemRealPlay() = default;

void ParticleSystemRealPlay::Describe(TypeBuilder<ParticleSystemRealPlay>& b) {
  b.Field("_particleSystem", &ParticleSystemRealPlay::_particleSystem)
      .Field("unScaledTime", &ParticleSystemRealPlay::unScaledTime)
      .Field("withChildren", &ParticleSystemRealPlay::withChildren)
      .Field("restart", &ParticleSystemRealPlay::restart);
}

void ParticleSystemRealPlay::Awake() {
  if (IsNull(_particleSystem)) _particleSystem = GetComponent<ParticleSystem>();
  if (IsNull(_particleSystem)) Debug::LogError("ParticleSystemRealPlay: no particle system on the object", this);
}

void ParticleSystemRealPlay::Update() {
  if (IsNull(_particleSystem)) return;
  _particleSystem->Simulate(unScaledTime ? Time::unscaledDeltaTime() : Time::deltaTime(), withChildren, restart);
}
