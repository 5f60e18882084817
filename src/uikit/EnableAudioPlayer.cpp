#include "uikit/EnableAudioPlayer.h"

#include "uikit/AudioManager.h"

namespace Oskrel {

void EnableAudioPlayer::Describe(platform::TypeBuilder<EnableAudioPlayer>& b) { b.DisallowMultiple().Field("Clip", &EnableAudioPlayer::Clip); }

void EnableAudioPlayer::Play() { AudioManager::Inst()->PlayAudio(Clip); }

void EnableAudioPlayer::Play(bool enable) {
  if (enable) Play();
}

void EnableAudioPlayer::OnEnable() { Play(); }

}  // namespace Oskrel
