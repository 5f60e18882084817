#include "platform/Animation.h"
#include "platform/lua/LuaBind.h"
#include "scene/AnimationRealPlay.h"

QUOR_LUA_BINDING(AnimationRealPlay) {
  platform::lua::Class<AnimationRealPlay>("AnimationRealPlay")
      .Field("unScaledTime", &AnimationRealPlay::unScaledTime)
      .Method("Play", [](AnimationRealPlay& a) { a.Play(); })
      .Method("Play", [](AnimationRealPlay& a, const std::string& name) { a.Play(name); });
}
