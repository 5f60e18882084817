// The engine waits, constructible from Lua and yieldable from util.routine.
#include "platform/Routine.h"
#include "platform/lua/LuaBind.h"

// Registers four waits as value types, so scripts hold copies: the two timed ones are built from a
// float that stays readable as the field seconds, the other two take no arguments, and each is
// declared yieldable.
QUOR_LUA_BINDING(EngineWaits) {
  using namespace platform;
  Value<WaitForSeconds>("Engine.WaitForSeconds")
      .Factory([](float s) { return WaitForSeconds{s}; })
      .Field("seconds", &WaitForSeconds::seconds)
      .Yields();
  Value<WaitForSecondsRealtime>("Engine.WaitForSecondsRealtime")
      .Factory([](float s) { return WaitForSecondsRealtime{s}; })
      .Field("seconds", &WaitForSecondsRealtime::seconds)
      .Yields();
  Value<WaitForEndOfFrame>("Engine.WaitForEndOfFrame").Factory([] { return WaitForEndOfFrame{}; }).Yields();
  Value<WaitForFixedUpdate>("Engine.WaitForFixedUpdate").Factory([] { return WaitForFixedUpdate{}; }).Yields();
}
