#pragma once
// The legacy clip animation: named clip states, one playing at a time,
// advancing on game time while enabled. A state that plays once stops and
// rewinds when it passes its end; looping states run on; clamp-forever ones
// hold at their end.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnimationState.h"
#include "platform/Behaviour.h"
#include "platform/ComponentRegistry.h"
#include "platform/TimedHook.h"

namespace platform {

class Animation : public Behaviour {
  QUOR_OBJECT(platform::Animation, "Engine.Animation", Behaviour)
 public:
  static void Describe(TypeBuilder<Animation>& b);

  // The default clip (added as a state of its own name when set).
  const std::shared_ptr<AnimationClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<AnimationClip> clip);
  bool playAutomatically = true;
  WrapMode wrapMode = WrapMode::Default;  // for states whose clip says Default

  // Replaces a state of the same name.
  void AddClip(std::shared_ptr<AnimationClip> clip, std::string name);
  void RemoveClip(std::string_view name);
  int GetClipCount() const { return static_cast<int>(states_.size()); }
  // Null when there is no such state.
  std::shared_ptr<AnimationState> GetState(std::string_view name) const;
  // In the order they were added.
  const std::vector<std::shared_ptr<AnimationState>>& States() const { return states_; }

  bool isPlaying() const;
  bool IsPlaying(std::string_view name) const;
  // The default clip; false when there is none.
  bool Play();
  // Stops the other states; a state that was not playing starts from 0.
  bool Play(std::string_view name);
  void Stop();
  void Stop(std::string_view name);
  // Calls of either Play, for tests.
  int PlayCalls() const { return playCalls_; }
  // Applies the current times: recorded per state, for tests.
  void Sample();
  struct SampleRecord {
    std::string state;
    float normalizedTime;
  };
  const std::vector<SampleRecord>& Samples() const { return samples_; }

  void Advance(float dt);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  WrapMode EffectiveWrap(const AnimationState& s) const;

  std::shared_ptr<AnimationClip> clip_;
  std::vector<std::shared_ptr<AnimationState>> states_;
  std::vector<SampleRecord> samples_;
  TimedHook hook_;
  int playCalls_ = 0;
};

}  // namespace platform
