#include "scene/PlayableDelay.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlayableDirector.h"

using namespace platform;

PlayableDelay::~PlayableDelay() = default;

void PlayableDelay::Describe(TypeBuilder<PlayableDelay>& b) {
  b.Field("asset", &PlayableDelay::asset).Field("delay", &PlayableDelay::delay);
}

void PlayableDelay::Start() {
  auto director = GetComponent<PlayableDirector>();
  if (IsNull(director)) {
    Debug::LogError("PlayableDelay: no timeline director on the object", this);
    return;
  }
  director->playableAsset = asset;
  StartCoroutine(PlayLater(director, delay));
}

Routine PlayableDelay::PlayLater(std::weak_ptr<PlayableDirector> director, float seconds) {
  co_yield WaitForSeconds{seconds};
  auto d = director.lock();
  if (!IsNull(d)) d->Play();
}
