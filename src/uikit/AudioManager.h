#pragma once
// Background music and one-shot sounds from the clips "UI/Sounds/<name>",
// with the player's switches kept in the stored settings "MusicVolMute" and
// "SoundVolMute" (1 = off). At creation both sources are enabled whatever
// was stored; a stored switch acts through the mute state at the next play.
// Clips it loads are never released.

#include <memory>
#include <string>

#include "core/SingletonMono.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/ComponentRegistry.h"

namespace Oskrel {

class AudioManager : public SingletonMono<AudioManager> {
  QUOR_OBJECT(Oskrel::AudioManager, "Oskrel.AudioManager", SingletonMono<AudioManager>)
 public:
  static void Describe(platform::TypeBuilder<AudioManager>& b);

  static constexpr const char* MusicMuteKey = "MusicVolMute";
  static constexpr const char* SoundMuteKey = "SoundVolMute";
  static constexpr const char* SoundFolder = "UI/Sounds/";

  std::shared_ptr<platform::AudioSource> MusicSource;  // looping
  std::shared_ptr<platform::AudioSource> AudioSource;  // one-shots

  bool EnableMusic() const;
  void SetEnableMusic(bool v);
  bool EnableAudio() const;
  void SetEnableAudio(bool v);

  void PlayMusic(const std::string& name);
  void PlayMusic();
  void StopMusic();
  void PlayAudio(const std::string& name);
  void PlayAudio(const std::shared_ptr<platform::AudioClip>& clip);

  const std::string& LastMusic() const { return lastMusic; }

  // The clip at the path: null when nothing is there; an asset of another
  // type raises Quor::InvalidCastError.
  static std::shared_ptr<platform::AudioClip> LoadClip(const std::string& name);

 protected:
  void Awake() override;

 private:
  std::string lastMusic;
};

}  // namespace Oskrel
