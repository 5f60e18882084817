#pragma once
// Plays clips. One clip at a time through Play (from the start, looping when
// asked), any number of mixed one-shots through PlayOneShot. Playback
// advances on unscaled time while the source is enabled on an active object,
// so a non-looping clip really ends. A recorder keeps every play, one-shot
// and stop with the mute flag of that moment.

#include <memory>
#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/Behaviour.h"
#include "platform/ComponentRegistry.h"
#include "platform/TimedHook.h"

namespace platform {

class AudioSource : public Behaviour {
  QUOR_OBJECT(platform::AudioSource, "Engine.AudioSource", Behaviour)
 public:
  static void Describe(TypeBuilder<AudioSource>& b);

  bool mute = false;
  bool loop = false;
  bool playOnAwake = false;
  float volume = 1;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // Changing the clip stops the current playback.
  void SetClip(std::shared_ptr<AudioClip> clip);
  float time() const { return time_; }
  void SetTime(float t);
  // The main clip is playing (one-shots do not count).
  bool isPlaying() const { return playing_; }
  // One-shots still sounding.
  int OneShotsPlaying() const { return static_cast<int>(shots_.size()); }

  // A disabled source or an inactive object plays nothing (logged, and the
  // call is recorded as not heard).
  void Play();
  void Stop();
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);

  enum class Call { Play, OneShot, Stop };
  struct Record {
    Call call;
    std::string clip;  // empty for none
    bool mute;
    bool heard;  // the source was enabled on an active object
  };
  const std::vector<Record>& Recorded() const { return records_; }
  void ClearRecorded() { records_.clear(); }

  // Moves playback on (the runtime calls it once per frame while enabled).
  void Advance(float dt);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Note(Call call, const std::shared_ptr<AudioClip>& clip);

  std::shared_ptr<AudioClip> clip_;
  float time_ = 0;
  bool playing_ = false;
  std::vector<float> shots_;  // time left of each one-shot
  std::vector<Record> records_;
  TimedHook hook_;
};

}  // namespace platform
