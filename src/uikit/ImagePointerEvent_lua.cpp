#include "platform/lua/LuaBind.h"
#include "uikit/ImagePointerEvent.h"

// Configured in templates; scripts see the type only.
QUOR_LUA_BINDING(OskrelImagePointerEvent) { Class<Oskrel::ImagePointerEvent>("Oskrel.ImagePointerEvent"); }
