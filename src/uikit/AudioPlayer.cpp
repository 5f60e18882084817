#include "uikit/AudioPlayer.h"

#include "uikit/AudioManager.h"

namespace Oskrel {

void AudioPlayer::Describe(platform::TypeBuilder<AudioPlayer>& b) { b.DisallowMultiple().Field("Clip", &AudioPlayer::Clip); }

void AudioPlayer::Play() { AudioManager::Inst()->PlayAudio(Clip); }

void AudioPlayer::Play(bool enable) {
  if (enable) Play();
}

}  // namespace Oskrel
