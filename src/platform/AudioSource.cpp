#include "platform/AudioSource.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace platform {

namespace {
[[maybe_unused]] const bool kRegistered = (ComponentRegistry::Instance().Register<AudioSource>(), true);
}

void AudioSource::Describe(TypeBuilder<AudioSource>& b) {
  b.Field("m_Mute", &AudioSource::mute)
      .Field("m_Loop", &AudioSource::loop)
      .Field("m_PlayOnAwake", &AudioSource::playOnAwake)
      .Field("m_Volume", &AudioSource::volume)
      .Field("m_audioClip", &AudioSource::clip_);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  clip_ = std::move(clip);
  playing_ = false;
  time_ = 0;
}

void AudioSource::SetTime(float t) {
  float len = IsNull(clip_) ? 0 : clip_->length();
  time_ = std::clamp(t, 0.f, len);
}

void AudioSource::Note(Call call, const std::shared_ptr<AudioClip>& clip) {
  records_.push_back({call, IsNull(clip) ? std::string() : clip->Name(), mute, isActiveAndEnabled()});
}

void AudioSource::Play() {
  Note(Call::Play, clip_);
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("Can not play a disabled audio source");
    return;
  }
  time_ = 0;
  playing_ = !IsNull(clip_);
}

void AudioSource::Stop() {
  Note(Call::Stop, clip_);
  playing_ = false;
  time_ = 0;
  shots_.clear();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  (void)volumeScale;
  if (IsNull(clip)) {
    Debug::LogWarning("PlayOneShot was called with a null audio clip.");
    return;
  }
  Note(Call::OneShot, clip);
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("Can not play a disabled audio source");
    return;
  }
  shots_.push_back(clip->length());
}

void AudioSource::Advance(float dt) {
  for (auto& left : shots_) left -= dt;
  std::erase_if(shots_, [](float left) { return left <= 0; });
  if (!playing_) return;
  if (IsNull(clip_)) {
    playing_ = false;
    return;
  }
  float len = clip_->length();
  time_ += dt;
  if (time_ < len) return;
  if (loop && len > 0) {
    while (time_ >= len) time_ -= len;
  } else {
    playing_ = false;
    time_ = 0;
  }
}

void AudioSource::Awake() {
  if (playOnAwake && !IsNull(clip_)) Play();
}

void AudioSource::OnEnable() {
  std::weak_ptr<AudioSource> self = std::static_pointer_cast<AudioSource>(shared_from_this());
  hook_.Attach([self] {
    if (auto a = self.lock(); a && !a->IsDestroyed() && a->isActiveAndEnabled()) a->Advance(Time::unscaledDeltaTime());
  });
}

// The engine stops a source that is disabled.
void AudioSource::OnDisable() {
  hook_.Detach();
  playing_ = false;
  time_ = 0;
  shots_.clear();
}

}  // namespace platform
