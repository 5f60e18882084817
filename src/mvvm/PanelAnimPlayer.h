#pragma once
// A panel's two clips on the platform's clip-state player. Each clip gets a
// playable state named after it when the player is created, or when a clip
// is assigned later; an existing state of that name is kept.

#include <memory>

#include "platform/AnimationClip.h"
#include "platform/NamedAnimationPlayer.h"

namespace Oskrel {

class PanelAnimPlayer : public platform::NamedAnimationPlayer {
  QUOR_OBJECT(Oskrel::PanelAnimPlayer, "Oskrel.PanelAnimPlayer", platform::NamedAnimationPlayer)
 public:
  static void Describe(platform::TypeBuilder<PanelAnimPlayer>& b);

  std::shared_ptr<platform::AnimationClip> EnterClip;
  std::shared_ptr<platform::AnimationClip> LeaveClip;

  void SetEnterClip(std::shared_ptr<platform::AnimationClip> clip);
  void SetLeaveClip(std::shared_ptr<platform::AnimationClip> clip);

 protected:
  void Awake() override;

 private:
  void Register(const std::shared_ptr<platform::AnimationClip>& clip);
};

}  // namespace Oskrel
