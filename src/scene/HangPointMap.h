#pragma once
// A map template's parts and its cloud switch.

#include <memory>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "scene/HangPoint.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

class HangPointMap : public HangPoint {
  QUOR_OBJECT(HangPointMap, "HangPointMap", HangPoint)
 public:
  static void Describe(platform::TypeBuilder<HangPointMap>& b);
  float high = 0;
  std::vector<std::shared_ptr<platform::GameObject>> clouds;
  std::vector<std::shared_ptr<platform::Transform>> battle_points;
  std::vector<std::shared_ptr<platform::Transform>> spawn_points;
  std::shared_ptr<platform::Transform> cam_node;
  bool _activeCloud = true;

  bool activeCloud() const { return _activeCloud; }
  // Shows or hides every cloud when the value changes; an equal value does
  // nothing.
  void SetActiveCloud(bool value);
};
