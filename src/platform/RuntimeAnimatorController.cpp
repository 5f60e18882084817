#include "platform/RuntimeAnimatorController.h"

#include <algorithm>

namespace platform {

std::vector<std::shared_ptr<AnimationClip>> RuntimeAnimatorController::animationClips() const {
  std::vector<std::shared_ptr<AnimationClip>> out;
  for (const auto& layer : Layers())
    for (const auto& s : layer.states)
      if (auto clip = Resolve(s.motion); clip && std::find(out.begin(), out.end(), clip) == out.end())
        out.push_back(std::move(clip));
  return out;
}

}  // namespace platform
