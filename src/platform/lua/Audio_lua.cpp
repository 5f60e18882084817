#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(EngineAudio) {
  using platform::AudioClip;
  using platform::AudioSource;
  Class<AudioClip>("Engine.AudioClip").Property("length", &AudioClip::length);
  Class<AudioSource>("Engine.AudioSource")
      .Field("mute", &AudioSource::mute)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("volume", &AudioSource::volume)
      .Property("clip", &AudioSource::clip, &AudioSource::SetClip)
      .Property("time", &AudioSource::time, &AudioSource::SetTime)
      .Property("isPlaying", &AudioSource::isPlaying)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop)
      .Method("PlayOneShot", &AudioSource::PlayOneShot, platform::lua::Defaults(1.0f));
}
