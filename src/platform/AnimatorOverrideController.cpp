/*
 * Plays a base controller's layers with some clips swapped. Layers pass through untouched; a clip
 * is translated only when Resolve is asked for it, so an override needs no rebuilding of states.
 * The setter and getter turn a name into one of the base's clips, and pairs are then matched by
 * clip object, not by name.
 */
#include "platform/AnimatorOverrideController.h"

#include <algorithm>
#include <string>

#include "platform/Log.h"

namespace platform {

void AnimatorOverrideController::SetRuntimeAnimatorController(
    std::shared_ptr<RuntimeAnimatorController> base) {
  base_ = std::move(base);
  overrides_.clear();
}

const std::vector<AnimatorLayerDesc>& AnimatorOverrideController::Layers() const {
  static const std::vector<AnimatorLayerDesc> none;
  return base_ ? base_->Layers() : none;
}

std::shared_ptr<AnimationClip> AnimatorOverrideController::Resolve(
    const std::shared_ptr<AnimationClip>& original) const {
  // The base translates first and its result is matched here. If the base turns A into B, only a
  // pair whose original is B applies.
  auto clip = base_ ? base_->Resolve(original) : original;
  for (const auto& o : overrides_)
    if (o.original == clip) return o.clip;
  return clip;
}

std::shared_ptr<AnimationClip> AnimatorOverrideController::Original(std::string_view name) const {
  if (!base_) return nullptr;
  for (const auto& clip : base_->animationClips())
    if (clip && clip->Name() == name) return clip;
  return nullptr;
}

std::shared_ptr<AnimationClip> AnimatorOverrideController::GetClip(std::string_view originalName) const {
  auto original = Original(originalName);
  return original ? Resolve(original) : nullptr;
}

void AnimatorOverrideController::SetClip(std::string_view originalName, std::shared_ptr<AnimationClip> clip) {
  auto original = Original(originalName);
  if (!original) {
    Debug::LogWarning("AnimatorOverrideController '" + Name() + "': no clip named '" +
                      std::string(originalName) + "' to override");
    return;
  }
  // At most one pair exists per original, which lets Resolve stop at its first match.
  auto it = std::find_if(overrides_.begin(), overrides_.end(),
                         [&](const Override& o) { return o.original == original; });
  if (!clip) {
    if (it != overrides_.end()) overrides_.erase(it);
  } else if (it != overrides_.end()) {
    it->clip = std::move(clip);
  } else {
    overrides_.push_back({std::move(original), std::move(clip)});
  }
}

}  // namespace platform
