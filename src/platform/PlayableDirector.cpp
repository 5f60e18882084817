#include "platform/PlayableDirector.h"

#include "platform/Log.h"

namespace platform {

namespace {
[[maybe_unused]] const bool kRegistered = (ComponentRegistry::Instance().Register<PlayableDirector>(), true);
}

void PlayableDirector::Describe(TypeBuilder<PlayableDirector>& b) {
  b.Field("playableAsset", &PlayableDirector::playableAsset).Field("playOnAwake", &PlayableDirector::playOnAwake);
}

void PlayableDirector::Play() {
  if (IsNull(playableAsset)) {
    Debug::LogWarning("PlayableDirector.Play: no playable asset", this);
    return;
  }
  playing_ = true;
  ++plays_;
  lastPlayed_ = playableAsset;
}

void PlayableDirector::Awake() {
  if (playOnAwake && !IsNull(playableAsset)) Play();
}

}  // namespace platform
