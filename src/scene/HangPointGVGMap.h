/*
 * Holds three game objects for the GVG map, all empty until assigned; `environment_light` too is a
 * whole object, not a light component.
 */
#pragma once
// The GVG map's roots.

#include <memory>

#include "platform/ComponentRegistry.h"
#include "scene/HangPoint.h"

namespace platform {
class GameObject;
}

class HangPointGVGMap : public HangPoint {
  QUOR_OBJECT(HangPointGVGMap, "HangPointGVGMap", HangPoint)
 public:
  static void Describe(platform::TypeBuilder<HangPointGVGMap>& b);
  std::shared_ptr<platform::GameObject> point_root;
  std::shared_ptr<platform::GameObject> link_root;
  std::shared_ptr<platform::GameObject> environment_light;
};
