#include "mvvm/PanelAnimPlayer.h"

namespace Oskrel {

void PanelAnimPlayer::Describe(platform::TypeBuilder<PanelAnimPlayer>& b) {
  b.DisallowMultiple().Field("EnterClip", &PanelAnimPlayer::EnterClip).Field("LeaveClip", &PanelAnimPlayer::LeaveClip);
}

void PanelAnimPlayer::Register(const std::shared_ptr<platform::AnimationClip>& clip) {
  if (!platform::IsNull(clip) && !HasState(clip->Name())) AddClip(clip);
}

void PanelAnimPlayer::Awake() {
  NamedAnimationPlayer::Awake();
  Register(EnterClip);
  Register(LeaveClip);
}

void PanelAnimPlayer::SetEnterClip(std::shared_ptr<platform::AnimationClip> clip) {
  EnterClip = std::move(clip);
  if (HasAwoken()) Register(EnterClip);
}

void PanelAnimPlayer::SetLeaveClip(std::shared_ptr<platform::AnimationClip> clip) {
  LeaveClip = std::move(clip);
  if (HasAwoken()) Register(LeaveClip);
}

}  // namespace Oskrel
