#include "platform/lua/LuaBind.h"
#include "uikit/HideSelf.h"

QUOR_LUA_BINDING(OskrelHideSelf) { Class<Oskrel::HideSelf>("Oskrel.HideSelf").Field("ttl", &Oskrel::HideSelf::ttl); }
