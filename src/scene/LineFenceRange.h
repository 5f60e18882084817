#pragma once
// Turns the points of a drawn boundary line into the points of a 2D edge
// collider, so the boundary also collides.

#include <memory>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/Math.h"
#include "platform/MonoBehaviour.h"

namespace platform {
class EdgeCollider2D;
class LineRenderer;
class SpriteRenderer;
}  // namespace platform

class LineFenceRange : public platform::MonoBehaviour {
  QUOR_OBJECT(LineFenceRange, "LineFenceRange", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<LineFenceRange>& b);

  ~LineFenceRange() override;

  std::shared_ptr<platform::SpriteRenderer> spriteRenderer;
  std::shared_ptr<platform::LineRenderer> lineRenderer;
  std::shared_ptr<platform::EdgeCollider2D> edgeCollider2D;
  std::vector<platform::Vector2> points;

  void ResetPoint();
  void SetObjActive(bool active = false);
  // x and y of every line point, in order, in the line's own space.
  void SetEdgeColliderPoints();
};
