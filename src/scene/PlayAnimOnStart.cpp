#include "scene/PlayAnimOnStart.h"

#include "platform/Animation.h"
#include "platform/Log.h"

using namespace platform;

PlayAnimOnStart::~PlayAnimOnStart() = default;

void PlayAnimOnStart::Describe(TypeBuilder<PlayAnimOnStart>& b) { b.Field("anim", &PlayAnimOnStart::anim); }

void PlayAnimOnStart::PlayIt() {
  if (IsNull(anim)) {
    if (!reported_) Debug::LogError("PlayAnimOnStart: no animation set", this);
    reported_ = true;
    return;
  }
  anim->Play();
}

void PlayAnimOnStart::OnEnable() { PlayIt(); }

void PlayAnimOnStart::Start() { PlayIt(); }
