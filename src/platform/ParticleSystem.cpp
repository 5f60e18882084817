#include "platform/ParticleSystem.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace platform {

namespace {
[[maybe_unused]] const bool kRegistered = (ComponentRegistry::Instance().Register<ParticleSystem>(), true);
}

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& b) {
  b.Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::loop)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime);
}

void ParticleSystem::Play() {
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("Can not play a disabled particle system");
    return;
  }
  time_ = 0;
  playing_ = true;
}

void ParticleSystem::Stop() {
  playing_ = false;
  time_ = 0;
}

void ParticleSystem::Advance(float dt) {
  if (!playing_) return;
  time_ += dt;
  if (time_ < duration) return;
  if (loop && duration > 0) {
    while (time_ >= duration) time_ -= duration;
  } else {
    playing_ = false;
    time_ = 0;
  }
}

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
  std::weak_ptr<ParticleSystem> self = std::static_pointer_cast<ParticleSystem>(shared_from_this());
  hook_.Attach([self] {
    auto p = self.lock();
    if (!p || p->IsDestroyed() || !p->isActiveAndEnabled()) return;
    p->Advance(p->useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
  });
}

void ParticleSystem::OnDisable() {
  hook_.Detach();
  playing_ = false;
  time_ = 0;
}

}  // namespace platform
