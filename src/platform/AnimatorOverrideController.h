#pragma once
// A controller standing on another one that swaps clips by the original
// clip's name, so the same states play other clips.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/RuntimeAnimatorController.h"

namespace platform {

class AnimatorOverrideController : public RuntimeAnimatorController {
  QUOR_OBJECT(platform::AnimatorOverrideController, "Engine.AnimatorOverrideController",
              RuntimeAnimatorController)
 public:
  explicit AnimatorOverrideController(std::shared_ptr<RuntimeAnimatorController> base = nullptr,
                                      std::string name = "")
      : RuntimeAnimatorController(std::move(name)), base_(std::move(base)) {}

  const std::shared_ptr<RuntimeAnimatorController>& runtimeAnimatorController() const { return base_; }
  // Changing the base drops the overrides, which named its clips.
  void SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> base);

  const std::vector<AnimatorLayerDesc>& Layers() const override;
  std::shared_ptr<AnimationClip> Resolve(const std::shared_ptr<AnimationClip>& original) const override;

  // The indexer by the original clip's name. Get: the override, else the
  // original, else null. Set: a null clip removes the override; a name the
  // base does not use is logged and ignored.
  std::shared_ptr<AnimationClip> GetClip(std::string_view originalName) const;
  void SetClip(std::string_view originalName, std::shared_ptr<AnimationClip> clip);
  int overridesCount() const { return static_cast<int>(overrides_.size()); }

 private:
  struct Override {
    std::shared_ptr<AnimationClip> original;
    std::shared_ptr<AnimationClip> clip;
  };
  std::shared_ptr<AnimationClip> Original(std::string_view name) const;

  std::shared_ptr<RuntimeAnimatorController> base_;
  std::vector<Override> overrides_;
};

}  // namespace platform
