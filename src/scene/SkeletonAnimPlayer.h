#pragma once
// Plays animations on track 0 of any component that offers an animation
// state (a world or a UI skeleton), with one-shot completion callbacks.

#include <memory>
#include <string>

#include "platform/ComponentRegistry.h"
#include "platform/MonoBehaviour.h"
#include "platform/Skeleton.h"

namespace Quor {

class SkeletonAnimPlayer : public platform::MonoBehaviour {
  QUOR_OBJECT(Quor::SkeletonAnimPlayer, "Quor.SkeletonAnimPlayer", platform::MonoBehaviour)
 public:
  using CompleteHandler = platform::SkeletonAnimationState::CompleteHandler;
  static void Describe(platform::TypeBuilder<SkeletonAnimPlayer>& b);

  ~SkeletonAnimPlayer() override;

  // The component offering the state; writing it takes that component's
  // state (none when it offers none).
  const std::shared_ptr<platform::Component>& Target() const { return target_; }
  void SetTarget(std::shared_ptr<platform::Component> target);

  CompleteHandler _animationStateComplete;
  std::shared_ptr<platform::SkeletonAnimationState> _animationState;

  void PlayAnim(const std::string& animationName, bool loop = false);
  void PlayAnim(const std::string& animName, bool loop, CompleteHandler func);
  // Does not loop.
  void PlayAnim(const std::string& animName, CompleteHandler func) { PlayAnim(animName, false, std::move(func)); }

 protected:
  void Awake() override;

 private:
  std::shared_ptr<platform::Component> target_;
};

}  // namespace Quor
