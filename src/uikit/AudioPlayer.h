#pragma once
// Plays its clip once through the audio manager when asked.

#include <memory>

#include "platform/AudioClip.h"
#include "platform/ComponentRegistry.h"
#include "platform/MonoBehaviour.h"

namespace Oskrel {

class AudioPlayer : public platform::MonoBehaviour {
  QUOR_OBJECT(Oskrel::AudioPlayer, "Oskrel.AudioPlayer", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<AudioPlayer>& b);

  std::shared_ptr<platform::AudioClip> Clip;

  void Play();
  // Plays only when enable is true.
  void Play(bool enable);

};

}  // namespace Oskrel
