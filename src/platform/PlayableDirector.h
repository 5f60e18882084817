#pragma once
// Timeline playback as data: a director holds the asset it plays and
// counts its plays; a timeline asset has a name and a duration.

#include <memory>
#include <string>

#include "platform/Behaviour.h"
#include "platform/ComponentRegistry.h"
#include "platform/Object.h"

namespace platform {

class PlayableAsset : public Object {
  QUOR_OBJECT(platform::PlayableAsset, "Engine.Playables.PlayableAsset", Object)
 public:
  explicit PlayableAsset(std::string name = "Playable", double duration = 0)
      : Object(std::move(name)), duration(duration) {}
  double duration;
};

class TimelineAsset : public PlayableAsset {
  QUOR_OBJECT(platform::TimelineAsset, "Engine.Timeline.TimelineAsset", PlayableAsset)
 public:
  using PlayableAsset::PlayableAsset;
};

class PlayableDirector : public Behaviour {
  QUOR_OBJECT(platform::PlayableDirector, "Engine.Playables.PlayableDirector", Behaviour)
 public:
  static void Describe(TypeBuilder<PlayableDirector>& b);

  std::shared_ptr<PlayableAsset> playableAsset;
  bool playOnAwake = false;

  // Plays the asset from its start; without an asset nothing plays (logged).
  void Play();
  void Stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }
  int PlayCount() const { return plays_; }
  // The asset each play started with (test view).
  const std::shared_ptr<PlayableAsset>& LastPlayed() const { return lastPlayed_; }

 protected:
  void Awake() override;

 private:
  bool playing_ = false;
  int plays_ = 0;
  std::shared_ptr<PlayableAsset> lastPlayed_;
};

}  // namespace platform
