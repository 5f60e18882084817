#include "scene/SkeletonAnimPlayer.h"

#include "platform/GameObject.h"
#include "scene/SkeletonCompletion.h"

using namespace platform;

namespace Quor {

namespace {
std::shared_ptr<SkeletonAnimationState> StateOf(const std::shared_ptr<Component>& c) {
  auto* offer = IsNull(c) ? nullptr : dynamic_cast<IAnimationStateComponent*>(c.get());
  return offer ? offer->AnimationState() : nullptr;
}
}  // namespace

SkeletonAnimPlayer::~SkeletonAnimPlayer() = default;

void SkeletonAnimPlayer::Describe(TypeBuilder<SkeletonAnimPlayer>& b) { b.Field("Target", &SkeletonAnimPlayer::target_); }

void SkeletonAnimPlayer::Awake() {
  // A target set in the template supplies its state too.
  if (IsNull(target_)) {
    auto go = gameObject();
    for (const auto& c : go ? go->GetComponents<Component>() : std::vector<std::shared_ptr<Component>>{}) {
      if (dynamic_cast<IAnimationStateComponent*>(c.get())) {
        target_ = c;
        break;
      }
    }
  }
  _animationState = StateOf(target_);
}

void SkeletonAnimPlayer::SetTarget(std::shared_ptr<Component> target) {
  target_ = std::move(target);
  _animationState = StateOf(target_);
}

void SkeletonAnimPlayer::PlayAnim(const std::string& animationName, bool loop) {
  if (_animationState) _animationState->SetAnimation(0, animationName, loop);
}

void SkeletonAnimPlayer::PlayAnim(const std::string& animName, bool loop, CompleteHandler func) {
  if (!_animationState || !_animationState->SetAnimation(0, animName, loop)) return;
  auto self = std::static_pointer_cast<SkeletonAnimPlayer>(shared_from_this());
  scene_detail::RegisterOneShot(self, &SkeletonAnimPlayer::_animationStateComplete, _animationState, std::move(func));
}

}  // namespace Quor
