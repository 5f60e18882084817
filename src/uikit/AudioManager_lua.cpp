#include "platform/ComponentRegistry.h"
#include "platform/lua/LuaBind.h"
#include "uikit/AudioManager.h"

namespace {
[[maybe_unused]] const bool kRegistered =
    (platform::ComponentRegistry::Instance().Register<Oskrel::AudioManager>(), true);
}

QUOR_LUA_BINDING(OskrelAudioManager) {
  using Oskrel::AudioManager;
  using Clip = std::shared_ptr<platform::AudioClip>;
  Class<AudioManager>("Oskrel.AudioManager")
      .StaticProperty("Inst", [] { return AudioManager::Inst(); })
      .Field("MusicSource", &AudioManager::MusicSource)
      .Field("AudioSource", &AudioManager::AudioSource)
      .Property("EnableMusic", &AudioManager::EnableMusic, &AudioManager::SetEnableMusic)
      .Property("EnableAudio", &AudioManager::EnableAudio, &AudioManager::SetEnableAudio)
      .Method("PlayMusic", static_cast<void (AudioManager::*)(const std::string&)>(&AudioManager::PlayMusic))
      .Method("PlayMusic", static_cast<void (AudioManager::*)()>(&AudioManager::PlayMusic))
      .Method("StopMusic", &AudioManager::StopMusic)
      .Method("PlayAudio", static_cast<void (AudioManager::*)(const std::string&)>(&AudioManager::PlayAudio))
      .Method("PlayAudio", static_cast<void (AudioManager::*)(const Clip&)>(&AudioManager::PlayAudio));
}
