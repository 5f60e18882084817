#include "platform/ComponentRegistry.h"
#include "platform/lua/LuaBind.h"
#include "uikit/EnableAudioPlayer.h"

namespace {
[[maybe_unused]] const bool kRegistered = (platform::ComponentRegistry::Instance().Register<Oskrel::EnableAudioPlayer>(), true);
}

QUOR_LUA_BINDING(OskrelEnableAudioPlayer) {
  using Oskrel::EnableAudioPlayer;
  Class<EnableAudioPlayer>("Oskrel.EnableAudioPlayer")
      .Field("Clip", &EnableAudioPlayer::Clip)
      .Method("Play", static_cast<void (EnableAudioPlayer::*)()>(&EnableAudioPlayer::Play))
      .Method("Play", static_cast<void (EnableAudioPlayer::*)(bool)>(&EnableAudioPlayer::Play));
}
