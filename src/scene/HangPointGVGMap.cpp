/*
 * Registers the map's three object references under the same names that the Lua binding uses.
 */
#include "scene/HangPointGVGMap.h"

#include "platform/GameObject.h"

void HangPointGVGMap::Describe(platform::TypeBuilder<HangPointGVGMap>& b) {
  b.Field("point_root", &HangPointGVGMap::point_root)
      .Field("link_root", &HangPointGVGMap::link_root)
      .Field("environment_light", &HangPointGVGMap::environment_light);
}
