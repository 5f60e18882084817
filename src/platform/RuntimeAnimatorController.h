#pragma once
// What an animator plays: layers of named states, each with its clip.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnimationClip.h"
#include "platform/Object.h"

namespace platform {

struct AnimatorStateDesc {
  std::string name;
  std::shared_ptr<AnimationClip> motion;
};

struct AnimatorLayerDesc {
  std::string name;
  std::vector<AnimatorStateDesc> states;  // the first is the default state
};

class RuntimeAnimatorController : public Object {
  QUOR_OBJECT(platform::RuntimeAnimatorController, "Engine.RuntimeAnimatorController", Object)
 public:
  explicit RuntimeAnimatorController(std::string name = "") : Object(std::move(name)) {}

  virtual const std::vector<AnimatorLayerDesc>& Layers() const { return layers_; }
  void SetLayers(std::vector<AnimatorLayerDesc> layers) { layers_ = std::move(layers); }
  // The clip a state's original clip plays as (itself here).
  virtual std::shared_ptr<AnimationClip> Resolve(const std::shared_ptr<AnimationClip>& original) const {
    return original;
  }
  // Every distinct clip the states use, as they play.
  std::vector<std::shared_ptr<AnimationClip>> animationClips() const;

 private:
  std::vector<AnimatorLayerDesc> layers_;
};

}  // namespace platform
