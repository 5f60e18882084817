#pragma once
// Gives the timeline director on its object the asset when it starts and
// plays it `delay` seconds of game time later (only at start).

#include <memory>

#include "platform/ComponentRegistry.h"
#include "platform/MonoBehaviour.h"
#include "platform/Routine.h"

namespace platform {
class PlayableAsset;
class PlayableDirector;
}  // namespace platform

class PlayableDelay : public platform::MonoBehaviour {
  QUOR_OBJECT(PlayableDelay, "PlayableDelay", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<PlayableDelay>& b);
  ~PlayableDelay() override;
  std::shared_ptr<platform::PlayableAsset> asset;
  float delay = 0.2f;

 protected:
  void Start() override;

 private:
  static platform::Routine PlayLater(std::weak_ptr<platform::PlayableDirector> director, float seconds);
};
