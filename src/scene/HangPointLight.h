/*
 * Stores lighting values without applying them: fog starts off, both colours start as zero in all
 * four channels, and the node is empty.
 */
#pragma once
// A lighting set-up's values.

#include <memory>

#include "platform/ComponentRegistry.h"
#include "platform/Math.h"
#include "scene/HangPoint.h"

namespace platform {
class Transform;
}

class HangPointLight : public HangPoint {
  QUOR_OBJECT(HangPointLight, "HangPointLight", HangPoint)
 public:
  static void Describe(platform::TypeBuilder<HangPointLight>& b);
  bool fog = false;
  platform::Color fog_color{0, 0, 0, 0};
  // Start and end are whole numbers, so a value such as 12.5 cannot be held.
  int fog_start = 0;
  int fog_end = 0;
  platform::Color ambient_color{0, 0, 0, 0};
  std::shared_ptr<platform::Transform> light_node;
};
