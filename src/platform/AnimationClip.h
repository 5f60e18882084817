#pragma once
// An animation clip as data: a name, a length in seconds and a wrap mode.
// No curves: players only need to know when a clip ends.

#include <string>

#include "platform/Object.h"

namespace platform {

// The engine's numbering.
enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

class AnimationClip : public Object {
  QUOR_OBJECT(platform::AnimationClip, "Engine.AnimationClip", Object)
 public:
  explicit AnimationClip(std::string name = "", float length = 0, WrapMode wrap = WrapMode::Default)
      : Object(std::move(name)), length(length), wrapMode(wrap) {}

  float length;  // seconds
  WrapMode wrapMode;
  float frameRate = 60;
};

}  // namespace platform
