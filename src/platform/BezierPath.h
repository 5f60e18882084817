#pragma once
// The Bezier path package's types the host names: the path component that
// templates place on path objects, and what a follower does at the path's
// end. The host only holds and hands them to the scripts.

#include <vector>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Math.h"

namespace platform {

enum class EndOfPathMode { Loop = 0, Reverse = 1, Stop = 2 };

class BezierPathComponent : public Component {
  QUOR_OBJECT(platform::BezierPathComponent, "BezierPath.BezierPathComponent", Component)
 public:
  static void Describe(TypeBuilder<BezierPathComponent>& b) {
    b.Field("points", &BezierPathComponent::points).Field("isClosed", &BezierPathComponent::isClosed);
  }
  // Anchor and control points in local space, as the package stores them.
  std::vector<Vector3> points;
  bool isClosed = false;
};

}  // namespace platform
