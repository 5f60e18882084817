#include "core/AnimationEvent.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(AnimationEvent) {
  using AnimEvents::AnimationEvent;
  Class<AnimationEvent>("AnimationEvent").Method("TriggerLuaEvent", &AnimationEvent::TriggerLuaEvent);
}
