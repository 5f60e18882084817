#include "platform/ui/UIParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/Time.h"

namespace platform {

namespace {
[[maybe_unused]] const bool kRegistered = (ComponentRegistry::Instance().Register<UIParticleEmitter>(), true);
}

void UIParticleEmitter::Describe(TypeBuilder<UIParticleEmitter>& b) {
  b.Field("m_Sprite", &UIParticleEmitter::sprite_)
      .Field("emissionRate", &UIParticleEmitter::emissionRate)
      .Field("duration", &UIParticleEmitter::duration)
      .Field("lifetime", &UIParticleEmitter::lifetime)
      .Field("attractorTarget", &UIParticleEmitter::attractor_);
}

void UIParticleEmitter::SetSprite(std::shared_ptr<Sprite> s) {
  if (s == sprite_) return;
  sprite_ = std::move(s);
  SetAllDirty();
}

int UIParticleEmitter::Total() const {
  if (!(emissionRate > 0) || !(duration > 0)) return 0;
  // Births at 0, 1/rate, ... strictly before the end of the emission.
  double n = std::ceil(static_cast<double>(duration) * emissionRate);
  return static_cast<int>(std::min(n, 1e6));
}

int UIParticleEmitter::BornBy(double t) const {
  if (t < 0) return 0;
  double n = std::floor(t * emissionRate) + 1;
  return static_cast<int>(std::min<double>(n, Total()));
}

void UIParticleEmitter::Play() {
  Stop();
  playing_ = true;
  elapsed_ = 0;
  born_ = finished_ = 0;
  onStarted_.Invoke();
  if (playing_) Advance(0);
}

void UIParticleEmitter::Stop() {
  if (!playing_) return;
  playing_ = false;
  born_ = finished_ = 0;
  onStopped_.Invoke();
}

void UIParticleEmitter::Update() {
  if (!playing_) return;
  Advance(elapsed_ + Time::unscaledDeltaTime());
}

void UIParticleEmitter::OnDisable() {
  Stop();
  Graphic::OnDisable();
}

void UIParticleEmitter::Advance(double t) {
  elapsed_ = t;
  int total = Total();
  born_ = std::max(born_, BornBy(t));
  // Particle k finishes at k / rate + lifetime.
  double life = std::max(0.f, lifetime);
  int done = std::min(born_, BornBy(t - life));
  if (life == 0) done = born_;
  while (playing_ && finished_ < done) {
    ++finished_;
    if (finished_ == 1) onFirst_.Invoke();
    if (!playing_) return;
    onAny_.Invoke();
    if (!playing_) return;
    if (finished_ == total) {
      onLast_.Invoke();
      Stop();
      return;
    }
  }
  if (playing_ && total == 0 && t >= duration) Stop();
}

}  // namespace platform
