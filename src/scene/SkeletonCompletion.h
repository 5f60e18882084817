#pragma once
// A one-shot completion handler for the skeletal players: when any track
// completes it removes itself from the state, clears the owner's handler
// field only if the field still holds it, then calls the script's function.
// Each handler removing itself (not whatever the field holds) keeps
// overlapping plays from leaving a handler subscribed for good.

#include <memory>

#include "platform/Skeleton.h"

namespace scene_detail {

using CompleteHandler = platform::SkeletonAnimationState::CompleteHandler;

template <class Host>
class OneShotComplete final : public CompleteHandler::Target,
                              public std::enable_shared_from_this<OneShotComplete<Host>> {
 public:
  OneShotComplete(std::weak_ptr<Host> owner, CompleteHandler Host::*field,
                  std::weak_ptr<platform::SkeletonAnimationState> state, CompleteHandler func)
      : owner_(std::move(owner)), field_(field), state_(std::move(state)), func_(std::move(func)) {}

  void Invoke(std::shared_ptr<platform::TrackEntry> entry) override {
    CompleteHandler me(this->shared_from_this());
    if (auto s = state_.lock()) s->RemoveComplete(me);
    if (auto o = owner_.lock(); o && (*o).*field_ == me) (*o).*field_ = nullptr;
    if (func_) func_(std::move(entry));
  }

 private:
  std::weak_ptr<Host> owner_;
  CompleteHandler Host::*field_;
  std::weak_ptr<platform::SkeletonAnimationState> state_;
  CompleteHandler func_;
};

// Makes the handler, stores it in the owner's field and subscribes it.
template <class Host>
void RegisterOneShot(const std::shared_ptr<Host>& owner, CompleteHandler Host::*field,
                     const std::shared_ptr<platform::SkeletonAnimationState>& state, CompleteHandler func) {
  CompleteHandler h(std::make_shared<OneShotComplete<Host>>(owner, field, state, std::move(func)));
  (*owner).*field = h;
  state->AddComplete(h);
}

}  // namespace scene_detail
