#pragma once
// One clip's playback state inside a legacy clip animation.

#include <memory>
#include <string>

#include "platform/AnimationClip.h"

namespace platform {

class AnimationState {
 public:
  AnimationState(std::string name, std::shared_ptr<AnimationClip> clip)
      : name(std::move(name)), clip(std::move(clip)) {
    if (this->clip) wrapMode = this->clip->wrapMode;
  }

  std::string name;
  std::shared_ptr<AnimationClip> clip;
  bool enabled = false;  // playing
  float time = 0;        // seconds; may pass length for looping modes
  float speed = 1;
  float weight = 1;
  WrapMode wrapMode = WrapMode::Default;

  float length() const { return clip ? clip->length : 0; }
  // Values above 1 are accepted (and kept) for looping modes.
  float normalizedTime() const { return length() > 0 ? time / length() : 0; }
  void SetNormalizedTime(float t) { time = t * length(); }
};

}  // namespace platform
