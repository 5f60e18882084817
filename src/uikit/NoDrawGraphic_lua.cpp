#include "platform/lua/LuaBind.h"
#include "uikit/NoDrawGraphic.h"

QUOR_LUA_BINDING(OskrelNoDrawGraphic) { Class<Oskrel::NoDrawGraphic>("Oskrel.NoDrawGraphic"); }
