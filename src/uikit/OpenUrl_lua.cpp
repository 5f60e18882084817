#include "platform/lua/LuaBind.h"
#include "uikit/OpenUrl.h"

QUOR_LUA_BINDING(OskrelOpenUrl) { Class<Oskrel::OpenUrl>("Oskrel.OpenUrl").Field("url", &Oskrel::OpenUrl::url); }
