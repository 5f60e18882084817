#pragma once
// A UI graphic that emits particles showing one sprite. Headless the
// particles are a deterministic count: while playing, particle k is born
// k / emissionRate seconds after Play (while that is before `duration`) and
// finishes `lifetime` seconds later. The emitter raises its five events as
// that happens: started, first finished, any finished (per particle), last
// finished and stopped. It runs on real time, as UI animation does, and
// stops itself after its last particle.

#include <memory>

#include "platform/SpriteAtlas.h"
#include "platform/Transform.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIEvent.h"

namespace platform {

class UIParticleEmitter : public Graphic {
  QUOR_OBJECT(platform::UIParticleEmitter, "Engine.UI.UIParticleEmitter", Graphic)
 public:
  static void Describe(TypeBuilder<UIParticleEmitter>& b);

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> s);
  // Particles per second, and the seconds of emission.
  float emissionRate = 10;
  float duration = 1;
  // Seconds each particle lives.
  float lifetime = 1;
  // Null clears it.
  const std::shared_ptr<Transform>& attractorTarget() const { return attractor_; }
  void SetAttractorTarget(std::shared_ptr<Transform> t) { attractor_ = std::move(t); }

  // Starts a new emission (a running one is stopped first).
  void Play();
  // Ends the emission and drops the live particles; nothing when stopped.
  void Stop();
  bool isPlaying() const { return playing_; }
  // Live particles now.
  int particleCount() const { return born_ - finished_; }

  UIEvent<>& onStarted() { return onStarted_; }
  UIEvent<>& onFirstParticleFinished() { return onFirst_; }
  UIEvent<>& onAnyParticleFinished() { return onAny_; }
  UIEvent<>& onLastParticleFinished() { return onLast_; }
  UIEvent<>& onStopped() { return onStopped_; }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  // Particles born by t seconds into the emission.
  int BornBy(double t) const;
  int Total() const;
  void Advance(double t);

  std::shared_ptr<Sprite> sprite_;
  std::shared_ptr<Transform> attractor_;
  bool playing_ = false;
  double elapsed_ = 0;
  int born_ = 0;
  int finished_ = 0;
  UIEvent<> onStarted_;
  UIEvent<> onFirst_;
  UIEvent<> onAny_;
  UIEvent<> onLast_;
  UIEvent<> onStopped_;
};

}  // namespace platform
