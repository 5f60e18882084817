#pragma once
// A player of named clip states (panel clips). Play restarts a state from
// its start; each state has one end-callback slot that fires once when the
// state's time reaches its clip length, on unscaled time. Playing a state
// cancels every pending end callback of the player, so a clip that was cut
// off never reports an end.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnimationClip.h"
#include "platform/Behaviour.h"
#include "platform/ComponentRegistry.h"
#include "platform/TimedHook.h"

namespace platform {

class NamedAnimationPlayer;

class NamedAnimationState {
 public:
  NamedAnimationState(std::string name, std::shared_ptr<AnimationClip> clip)
      : name_(std::move(name)), clip_(std::move(clip)) {}

  const std::string& name() const { return name_; }
  const std::shared_ptr<AnimationClip>& clip() const { return clip_; }
  float length() const { return clip_ ? clip_->length : 0; }
  float time = 0;
  float speed = 1;
  float fadeDuration = 0;
  bool isPlaying() const { return playing_; }
  float normalizedTime() const { return length() > 0 ? time / length() : 1; }

  // The end-callback slot: one action, replaced by each assignment.
  std::function<void()> endAction;

  void Stop() {
    playing_ = false;
    time = 0;
  }

 private:
  friend class NamedAnimationPlayer;
  std::string name_;
  std::shared_ptr<AnimationClip> clip_;
  bool playing_ = false;
};

class NamedAnimationPlayer : public Behaviour {
  QUOR_OBJECT(platform::NamedAnimationPlayer, "Engine.NamedAnimationPlayer", Behaviour)
 public:
  static void Describe(TypeBuilder<NamedAnimationPlayer>& b);

  // A state named after the clip; an existing state of that name is kept.
  std::shared_ptr<NamedAnimationState> AddClip(const std::shared_ptr<AnimationClip>& clip);
  std::shared_ptr<NamedAnimationState> AddClip(std::string name, const std::shared_ptr<AnimationClip>& clip);
  bool HasState(std::string_view name) const { return GetState(name) != nullptr; }
  std::shared_ptr<NamedAnimationState> GetState(std::string_view name) const;
  const std::vector<std::shared_ptr<NamedAnimationState>>& States() const { return states_; }
  // The state exists, has a clip, and the player is active and enabled.
  bool CanPlay(std::string_view name) const;

  // Plays the state from its start, stopping the others; null when there is
  // no such state.
  std::shared_ptr<NamedAnimationState> Play(std::string_view name, float fade = 0);
  void Stop(std::string_view name);
  void Stop();

  // Moves playing states on by dt seconds and fires the ends reached.
  void Advance(float dt);
  // Ends a playing state now, as if its clip ran out (for tests and tools).
  void Finish(std::string_view name);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void End(const std::shared_ptr<NamedAnimationState>& s);

  std::vector<std::shared_ptr<NamedAnimationState>> states_;
  TimedHook hook_;
};

}  // namespace platform
