#include "uikit/AudioManager.h"

#include "core/utils/Errors.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/Transform.h"
#include "resource/ResourceManager.h"

namespace Oskrel {

namespace {

std::shared_ptr<platform::AudioSource> MakeSource(platform::GameObject& parent, const char* name) {
  auto child = platform::GameObject::Create(name, parent.transform());
  return child->AddComponent<platform::AudioSource>();
}

bool Muted(const char* key) { return platform::PlayerPrefs::GetInt(key, 0) == 1; }

void Store(const char* key, bool on) {
  platform::PlayerPrefs::SetInt(key, on ? 0 : 1);
  platform::PlayerPrefs::Save();
}

}  // namespace

void AudioManager::Describe(platform::TypeBuilder<AudioManager>& b) {
  b.Field("MusicSource", &AudioManager::MusicSource).Field("AudioSource", &AudioManager::AudioSource);
}

void AudioManager::Awake() {
  auto go = gameObject();
  if (platform::IsNull(MusicSource)) {
    MusicSource = MakeSource(*go, "MusicSource");
    MusicSource->loop = true;
  }
  if (platform::IsNull(AudioSource)) AudioSource = MakeSource(*go, "AudioSource");
}

bool AudioManager::EnableMusic() const { return !platform::IsNull(MusicSource) && MusicSource->enabled(); }

void AudioManager::SetEnableMusic(bool v) {
  if (!platform::IsNull(MusicSource)) MusicSource->SetEnabled(v);
  Store(MusicMuteKey, v);
  if (v && !lastMusic.empty()) PlayMusic(lastMusic);
}

bool AudioManager::EnableAudio() const { return !platform::IsNull(AudioSource) && AudioSource->enabled(); }

void AudioManager::SetEnableAudio(bool v) {
  if (!platform::IsNull(AudioSource)) AudioSource->SetEnabled(v);
  Store(SoundMuteKey, v);
}

std::shared_ptr<platform::AudioClip> AudioManager::LoadClip(const std::string& name) {
  auto obj = Quor::Resource::ResourceManager::LoadAsset(SoundFolder + name);
  if (platform::IsNull(obj)) return nullptr;
  auto clip = std::dynamic_pointer_cast<platform::AudioClip>(obj);
  if (!clip)
    throw Quor::InvalidCastError("Unable to cast object of type '" + std::string(obj->GetType().name) +
                                 "' to type 'Engine.AudioClip'.");
  return clip;
}

void AudioManager::PlayMusic(const std::string& name) {
  lastMusic = name;
  if (platform::IsNull(MusicSource)) return;
  MusicSource->mute = Muted(MusicMuteKey);
  MusicSource->SetClip(LoadClip(name));
  MusicSource->Play();
}

void AudioManager::PlayMusic() {
  if (platform::IsNull(MusicSource)) return;
  MusicSource->mute = Muted(MusicMuteKey);
  MusicSource->Play();
}

void AudioManager::StopMusic() {
  if (!platform::IsNull(MusicSource)) MusicSource->Stop();
}

void AudioManager::PlayAudio(const std::string& name) { PlayAudio(LoadClip(name)); }

void AudioManager::PlayAudio(const std::shared_ptr<platform::AudioClip>& clip) {
  if (platform::IsNull(clip) || platform::IsNull(AudioSource)) return;
  AudioSource->mute = Muted(SoundMuteKey);
  AudioSource->PlayOneShot(clip);
}

}  // namespace Oskrel
