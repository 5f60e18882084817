#pragma once
// An effect that plays for its duration, or forever when it loops. Playback
// advances with the runtime's clocks (game time, or unscaled time when
// asked) while the system is enabled on an active object, so a one-shot
// effect really ends.

#include "platform/Behaviour.h"
#include "platform/ComponentRegistry.h"
#include "platform/TimedHook.h"

namespace platform {

class ParticleSystem : public Behaviour {
  QUOR_OBJECT(platform::ParticleSystem, "Engine.ParticleSystem", Behaviour)
 public:
  static void Describe(TypeBuilder<ParticleSystem>& b);

  float duration = 5;
  bool loop = false;
  bool playOnAwake = false;
  bool useUnscaledTime = false;

  // Starts from the beginning; a disabled system or an inactive object plays
  // nothing (logged).
  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  bool isStopped() const { return !playing_; }
  // Seconds into the current cycle.
  float time() const { return time_; }

  // Moves playback on (the runtime calls it once per frame while enabled).
  void Advance(float dt);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float time_ = 0;
  bool playing_ = false;
  TimedHook hook_;
};

}  // namespace platform
