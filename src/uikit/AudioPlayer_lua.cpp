#include "platform/ComponentRegistry.h"
#include "platform/lua/LuaBind.h"
#include "uikit/AudioPlayer.h"

namespace {
[[maybe_unused]] const bool kRegistered = (platform::ComponentRegistry::Instance().Register<Oskrel::AudioPlayer>(), true);
}

QUOR_LUA_BINDING(OskrelAudioPlayer) {
  using Oskrel::AudioPlayer;
  Class<AudioPlayer>("Oskrel.AudioPlayer")
      .Field("Clip", &AudioPlayer::Clip)
      .Method("Play", static_cast<void (AudioPlayer::*)()>(&AudioPlayer::Play))
      .Method("Play", static_cast<void (AudioPlayer::*)(bool)>(&AudioPlayer::Play));
}
