#include "platform/lua/LuaBind.h"
#include "uikit/InvertedToggleEvent.h"

// Its event is wired in templates; scripts see the type only.
QUOR_LUA_BINDING(OskrelInvertedToggleEvent) { Class<Oskrel::InvertedToggleEvent>("Oskrel.InvertedToggleEvent"); }
