#include "scene/ParticlePlay.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ParticleSystem.h"

using namespace platform;

ParticlePlay::~ParticlePlay() = default;

void ParticlePlay::Describe(TypeBuilder<ParticlePlay>& b) { b.Field("particle", &ParticlePlay::particle); }

void ParticlePlay::OnEnable() {
  if (IsNull(particle)) particle = GetComponent<ParticleSystem>();
  if (IsNull(particle)) {
    if (!reported_) Debug::LogError("ParticlePlay: no particle system", this);
    reported_ = true;
    return;
  }
  particle->Play();
}
