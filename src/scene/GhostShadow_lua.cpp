#include "platform/lua/LuaBind.h"
#include "scene/GhostItem.h"
#include "scene/GhostShadow.h"

QUOR_LUA_BINDING(GhostShadow) {
  platform::lua::Class<GhostShadow>("GhostShadow")
      .Field("shadowColor", &GhostShadow::shadowColor)
      .Field("power", &GhostShadow::power)
      .Field("duration", &GhostShadow::duration)
      .Field("interval", &GhostShadow::interval);
}

// Internal: made by the spawner, never named by the scripts.
QUOR_COMPONENT_TYPE(GhostItem);
