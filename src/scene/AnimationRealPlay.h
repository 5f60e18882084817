#pragma once
// Keeps a legacy clip animation moving while the game is paused: it sets
// every playing state's time by hand each frame from one shared clock, on
// unscaled time unless told otherwise, and samples.

#include <memory>
#include <string>

#include "platform/ComponentRegistry.h"
#include "platform/MonoBehaviour.h"

namespace platform {
class Animation;
}  // namespace platform

class AnimationRealPlay : public platform::MonoBehaviour {
  QUOR_OBJECT(AnimationRealPlay, "AnimationRealPlay", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<AnimationRealPlay>& b);

  ~AnimationRealPlay() override;

  std::shared_ptr<platform::Animation> _animation;
  float _time = 0;  // shared by every clip of the animation
  bool unScaledTime = true;

  // Stop, then play the default clip (or the named one).
  void Play();
  void Play(const std::string& animationName);

 protected:
  void Awake() override;
  void Update() override;
};
