/*
 * Emits, ages and retires the particles of an effect and tracks its playback state. While the
 * component is enabled a hook feeds clock time to Advance, which calls Step; Simulate calls Step
 * directly and so moves a paused system too. Step ages the old particles, emits from the rate and
 * the bursts, and ends in CheckStopped, where a system with no emission and no particles becomes
 * stopped and runs its stop action. Calls with withChildren handle the systems below first, each
 * with false so that none is reached twice.
 */
#include "platform/ParticleSystem.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace platform {

namespace {
[[maybe_unused]] const bool kRegistered = (ComponentRegistry::Instance().Register<ParticleSystem>(), true);
constexpr const char* kStoppedMessage = "OnParticleSystemStopped";
}  // namespace

void ParticleBurst::DescribeRecord(RecordBuilder<ParticleBurst>& b) {
  b.Field("time", &ParticleBurst::time)
      .Field("count", &ParticleBurst::count)
      .Field("cycleCount", &ParticleBurst::cycleCount)
      .Field("repeatInterval", &ParticleBurst::repeatInterval);
}

void ParticleSystem::Emission::DescribeRecord(RecordBuilder<Emission>& b) {
  b.Field("rateOverTimeMultiplier", &Emission::rateOverTimeMultiplier).Field("bursts", &Emission::bursts);
}

ParticleBurst ParticleSystem::Emission::GetBurst(int i) const {
  if (i < 0 || i >= burstCount()) return {};
  return bursts[static_cast<size_t>(i)];
}

void ParticleSystem::Emission::SetBurst(int i, const ParticleBurst& b) {
  if (i < 0 || i >= burstCount()) {
    Debug::LogError("ParticleSystem.emission.SetBurst: index " + std::to_string(i) + " out of bounds");
    return;
  }
  bursts[static_cast<size_t>(i)] = b;
}

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& b) {
  b.Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::loop)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("stopAction", &ParticleSystem::stopAction)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startVelocity", &ParticleSystem::startVelocity)
      .Field("emission", &ParticleSystem::emission);
}

std::vector<std::shared_ptr<ParticleSystem>> ParticleSystem::Children() const {
  std::vector<std::shared_ptr<ParticleSystem>> out;
  auto go = gameObject();
  if (!go) return out;
  for (auto& ps : go->GetComponentsInChildren<ParticleSystem>(true))
    if (ps.get() != this) out.push_back(std::move(ps));
  return out;
}

void ParticleSystem::ResetBursts() { burstFired_.assign(emission.bursts.size(), 0); }

// Rewinds the cycle but leaves particles_ alone, so a replay keeps the particles still in flight;
// Simulate clears them itself when it restarts.
void ParticleSystem::StartCycle() {
  time_ = 0;
  rateCarry_ = 0;
  ResetBursts();
}

void ParticleSystem::Play(bool withChildren) {
  if (withChildren)
    for (auto& c : Children()) c->Play(false);
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("Can not play a disabled particle system", this);
    return;
  }
  // Only a system paused in mid-emission resumes where it was; one paused after its emission ended
  // starts a new cycle below.
  if (paused_ && emitting_) {
    paused_ = false;
    return;
  }
  paused_ = false;
  StartCycle();
  emitting_ = true;
  state_ = State::Playing;
}

void ParticleSystem::Stop(bool withChildren) {
  if (withChildren)
    for (auto& c : Children()) c->Stop(false);
  emitting_ = false;
  paused_ = false;
  time_ = 0;
  // A system already stopped must not reach CheckStopped as Stopping, or its stop action would run
  // again.
  if (state_ == State::Stopped) return;
  state_ = State::Stopping;
  CheckStopped();
}

void ParticleSystem::Pause(bool withChildren) {
  if (withChildren)
    for (auto& c : Children()) c->Pause(false);
  paused_ = true;
}

void ParticleSystem::Clear(bool withChildren) {
  if (withChildren)
    for (auto& c : Children()) c->Clear(false);
  particles_.clear();
  CheckStopped();
}

void ParticleSystem::EmitOne() {
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Particle p;
  auto t = transform();
  p.position = t ? t->position() : Vector3(0);
  p.velocity = startVelocity;
  p.remainingLifetime = p.startLifetime = startLifetime;
  particles_.push_back(p);
}

void ParticleSystem::Emit(int n) {
  if (n <= 0) return;
  if (particles_.capacity() < static_cast<size_t>(std::max(maxParticles, 0)))
    particles_.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
  for (int i = 0; i < n; ++i) EmitOne();
  // Advance skips a Stopped system, so without this change the new particles would never move or
  // die.
  if (state_ == State::Stopped && !particles_.empty()) state_ = State::Stopping;
}

int ParticleSystem::GetParticles(Particle* buffer, int size) const {
  int n = std::min(size, particleCount());
  if (n <= 0 || !buffer) return 0;
  std::copy_n(particles_.begin(), n, buffer);
  return n;
}

void ParticleSystem::SetParticles(const Particle* buffer, int count) {
  count = std::clamp(count, 0, std::max(maxParticles, 0));
  particles_.clear();
  for (int i = 0; i < count; ++i)
    if (buffer[i].remainingLifetime > 0) particles_.push_back(buffer[i]);
}

void ParticleSystem::Step(float dt) {
  // Age and move what lives, then emit, so a newborn keeps its full life.
  size_t kept = 0;
  // Compacts in place: kept never passes the element being read, so survivors move down in order
  // and no unread particle is overwritten.
  for (auto& p : particles_) {
    p.position += p.velocity * dt;
    p.remainingLifetime -= dt;
    if (p.remainingLifetime > 0) particles_[kept++] = p;
  }
  particles_.resize(kept);

  if (emitting_) {
    float from = time_;
    time_ += dt;
    // The rate counts only time inside the cycle: with duration 5, a step of 0.3 from 4.9 emits
    // for 0.1 seconds.
    float to = std::min(time_, duration);
    rateCarry_ += emission.rateOverTimeMultiplier * std::max(to - from, 0.0f);
    // The fraction is carried to the next step: at 10 per second and steps of 0.25 the carry
    // reaches 2.5 and emits 2, then 0.5 + 2.5 emits 3.
    int whole = static_cast<int>(std::floor(rateCarry_));
    if (whole > 0) {
      rateCarry_ -= static_cast<float>(whole);
      Emit(whole);
    }
    if (burstFired_.size() != emission.bursts.size()) burstFired_.resize(emission.bursts.size(), 0);
    for (size_t i = 0; i < emission.bursts.size(); ++i) {
      const auto& b = emission.bursts[i];
      // Fires every repeat that has come due, so a long step skips none: with time 1, interval 0.5
      // and three cycles, a step from 0 to 1.6 fires at 1 and 1.5 and leaves 2 for later.
      for (;;) {
        int k = burstFired_[i];
        if (b.cycleCount > 0 && k >= b.cycleCount) break;
        // The floor keeps the repeats moving forward; with interval 0 and cycleCount 0 this loop
        // would otherwise not end.
        float at = b.time + static_cast<float>(k) * std::max(b.repeatInterval, 0.0001f);
        if (at > to || at > duration) break;
        Emit(b.count);
        ++burstFired_[i];
      }
    }
    if (time_ >= duration) {
      // Duration 0 ends like a one-shot, since subtracting 0 would never bring time_ down.
      // Otherwise the overshoot is kept: 5.2 with duration 5 goes on from 0.2.
      if (loop && duration > 0) {
        while (time_ >= duration) time_ -= duration;
        rateCarry_ = 0;
        ResetBursts();
      } else {
        // state_ stays Playing until the last particle dies, so isPlaying can outlast isEmitting.
        emitting_ = false;
        time_ = 0;
      }
    }
  }
  CheckStopped();
}

void ParticleSystem::CheckStopped() {
  if (emitting_ || !particles_.empty() || state_ == State::Stopped) return;
  // Set before the stop action: a handler that calls Stop or Clear then finds nothing to do, and
  // one that calls Play keeps its new cycle.
  state_ = State::Stopped;
  auto go = gameObject();
  if (!go) return;
  switch (stopAction) {
    case ParticleSystemStopAction::Callback:
      ++stoppedSent_;
      go->SendMessage(kStoppedMessage);
      break;
    case ParticleSystemStopAction::Disable:
      go->SetActive(false);
      break;
    case ParticleSystemStopAction::Destroy:
      platform::Destroy(go);
      break;
    case ParticleSystemStopAction::None:
      break;
  }
}

void ParticleSystem::Advance(float dt) {
  if (paused_ || state_ == State::Stopped) return;
  Step(dt);
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
  if (withChildren)
    for (auto& c : Children()) c->Simulate(t, false, restart);
  if (restart) {
    particles_.clear();
    StartCycle();
    emitting_ = true;
    state_ = State::Playing;
  } else if (state_ == State::Stopped) {
    // A stopped system is started by simulating it, as in the editor.
    StartCycle();
    emitting_ = true;
    state_ = State::Playing;
  }
  // Set before Step, so that a stop handler calling Play is not paused again. All of t is one
  // step: particles emitted in it sit at the emitter with their full life.
  paused_ = true;
  Step(t);
}

void ParticleSystem::CopyFrom(const Component& original, const CloneMap& map) {
  Behaviour::CopyFrom(original, map);
  // Live particles and playback belong to the original; the copy starts idle.
}

void ParticleSystem::Awake() {
  if (playOnAwake) Play(false);
}

void ParticleSystem::OnEnable() {
  std::weak_ptr<ParticleSystem> self = std::static_pointer_cast<ParticleSystem>(shared_from_this());
  // Captures a weak pointer because hook_ is a member, and a strong one could keep the component
  // alive through itself. The lock holds it through Advance, whose stop action may destroy it.
  hook_.Attach([self] {
    auto p = self.lock();
    if (!p || p->IsDestroyed() || !p->isActiveAndEnabled()) return;
    p->Advance(p->useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
  });
}

// Resets the state directly instead of through CheckStopped, so disabling the system runs no stop
// action.
void ParticleSystem::OnDisable() {
  hook_.Detach();
  emitting_ = false;
  paused_ = false;
  time_ = 0;
  particles_.clear();
  state_ = State::Stopped;
}

}  // namespace platform
