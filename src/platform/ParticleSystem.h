#pragma once
// An effect that plays for its duration, or forever when it loops, and the
// particles it emits. Playback advances with the runtime's clocks (game
// time, or unscaled time when asked) while the system is enabled on an
// active object, so a one-shot effect really ends. Particles live in world
// space: they are born at the emitter with the start velocity, move by
// their velocity and die when their remaining life runs out.
//
// States: playing (emitting, or a finished one-shot whose particles still
// live), stopping (no emission, particles alive), stopped (no emission, no
// particles) and paused (Simulate holds the system where it left it).

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/ComponentRegistry.h"
#include "platform/Math.h"
#include "platform/Renderers.h"
#include "platform/TimedHook.h"

namespace platform {

enum class ParticleSystemStopAction { None = 0, Disable = 1, Destroy = 2, Callback = 3 };

struct Particle {
  Vector3 position{0};
  Vector3 velocity{0};
  float remainingLifetime = 0;
  float startLifetime = 0;
};

// count particles at `time` into the cycle, repeated cycleCount times
// (0: for ever) every repeatInterval seconds.
struct ParticleBurst {
  static void DescribeRecord(RecordBuilder<ParticleBurst>& b);
  float time = 0;
  int count = 0;
  int cycleCount = 1;
  float repeatInterval = 0.01f;
};

class ParticleSystem : public Behaviour {
  QUOR_OBJECT(platform::ParticleSystem, "Engine.ParticleSystem", Behaviour)
 public:
  static void Describe(TypeBuilder<ParticleSystem>& b);

  // Main module.
  float duration = 5;
  bool loop = false;
  bool playOnAwake = false;
  bool useUnscaledTime = false;
  int maxParticles = 1000;
  ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
  float startLifetime = 5;
  Vector3 startVelocity{0};

  // Emission module: particles per second, and the bursts of a cycle.
  struct Emission {
    static void DescribeRecord(RecordBuilder<Emission>& b);
    float rateOverTimeMultiplier = 0;
    std::vector<ParticleBurst> bursts;
    int burstCount() const { return static_cast<int>(bursts.size()); }
    // Grows with empty bursts, shrinks from the end.
    void SetBurstCount(int n) { bursts.resize(n < 0 ? 0 : static_cast<size_t>(n)); }
    // Out of range: a default burst (get) or logged and ignored (set).
    ParticleBurst GetBurst(int i) const;
    void SetBurst(int i, const ParticleBurst& b);
  } emission;

  // Starts a cycle from the beginning (a paused system resumes); a disabled
  // system or an inactive object plays nothing (logged).
  void Play(bool withChildren = true);
  // Stops emitting and keeps the live particles.
  void Stop(bool withChildren = true);
  void Pause(bool withChildren = true);
  // Drops every particle.
  void Clear(bool withChildren = true);
  // n particles at once, in any state (a stopped system stops again once
  // they are gone); the cap is maxParticles.
  void Emit(int n);
  // Moves the system on by t seconds, restarting it first when asked, and
  // leaves it paused so the runtime does not advance it.
  void Simulate(float t, bool withChildren = true, bool restart = true);

  bool isPlaying() const { return state_ == State::Playing; }
  bool isStopped() const { return state_ == State::Stopped; }
  bool isPaused() const { return paused_; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current cycle.
  float time() const { return time_; }

  // Copies up to `size` live particles into the caller's buffer; the count.
  int GetParticles(Particle* buffer, int size) const;
  int GetParticles(std::vector<Particle>& buffer) const {
    return GetParticles(buffer.data(), static_cast<int>(buffer.size()));
  }
  // Replaces the live particles with the first `count` of the buffer;
  // those with no life left are dropped.
  void SetParticles(const Particle* buffer, int count);
  void SetParticles(const std::vector<Particle>& buffer, int count) {
    SetParticles(buffer.data(), count < 0 ? 0 : std::min(count, static_cast<int>(buffer.size())));
  }

  // The systems on the objects below this one (not this one).
  std::vector<std::shared_ptr<ParticleSystem>> Children() const;

  // How often the stopped message went out (test view).
  int StoppedNotifications() const { return stoppedSent_; }

  // Moves playback on (the runtime calls it once per frame while enabled).
  void Advance(float dt);

  void CopyFrom(const Component& original, const CloneMap& map) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  enum class State { Stopped, Playing, Stopping };
  void Step(float dt);
  void EmitOne();
  void StartCycle();
  void ResetBursts();
  void CheckStopped();

  State state_ = State::Stopped;
  bool emitting_ = false;
  bool paused_ = false;
  float time_ = 0;
  float rateCarry_ = 0;
  std::vector<int> burstFired_;  // cycles of each burst fired this cycle
  std::vector<Particle> particles_;
  int stoppedSent_ = 0;
  TimedHook hook_;
};

// The renderer beside a particle system; it takes property blocks (an icon
// texture) like any renderer.
class ParticleSystemRenderer : public Renderer {
  QUOR_OBJECT(platform::ParticleSystemRenderer, "Engine.ParticleSystemRenderer", Renderer)
};

}  // namespace platform
