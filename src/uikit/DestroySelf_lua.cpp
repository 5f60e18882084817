#include "platform/lua/LuaBind.h"
#include "uikit/DestroySelf.h"

QUOR_LUA_BINDING(OskrelDestroySelf) { Class<Oskrel::DestroySelf>("Oskrel.DestroySelf").Field("ttl", &Oskrel::DestroySelf::ttl); }
