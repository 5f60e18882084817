#pragma once
// Forwards animation events to the Lua global "GlobalEvent". The function is
// looked up on the first event and again whenever the environment changed;
// an event that finds none is dropped and the next one looks again.

#include <cstdint>
#include <string>

#include "platform/ComponentRegistry.h"
#include "platform/MonoBehaviour.h"
#include "platform/Delegate.h"

// Kept in a namespace of its own, apart from the engine's animation-event type.
namespace AnimEvents {

class AnimationEvent : public platform::MonoBehaviour {
  QUOR_OBJECT(AnimEvents::AnimationEvent, "AnimationEvent", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<AnimationEvent>& b);

  // Called by the engine for animation events with this function name.
  void TriggerLuaEvent(const std::string& evn_name);

 private:
  platform::Delegate<void(std::string)> luaEvent_;
  uint64_t generation_ = 0;  // of the environment luaEvent_ was read from
};

}  // namespace AnimEvents
