#pragma once
// Plays its clip once through the audio manager when asked and every time
// its object becomes enabled.

#include <memory>

#include "platform/AudioClip.h"
#include "platform/ComponentRegistry.h"
#include "platform/MonoBehaviour.h"

namespace Oskrel {

class EnableAudioPlayer : public platform::MonoBehaviour {
  QUOR_OBJECT(Oskrel::EnableAudioPlayer, "Oskrel.EnableAudioPlayer", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<EnableAudioPlayer>& b);

  std::shared_ptr<platform::AudioClip> Clip;

  void Play();
  // Plays only when enable is true.
  void Play(bool enable);

 protected:
  void OnEnable() override;
};

}  // namespace Oskrel
