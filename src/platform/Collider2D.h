#pragma once
// 2D colliders in the X-Y plane: a circle and a box, placed by their
// transform (offset through the transform, sizes scaled by the lossy scale,
// the box turned by the rotation about Z).

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Math.h"
#include "platform/Overlap.h"

namespace platform {

class Rigidbody2D;

class Collider2D : public Component {
  QUOR_OBJECT(platform::Collider2D, "Engine.Collider2D", Component)
 public:
  Collider2D();
  ~Collider2D() override;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value) { enabled_ = value; }
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool value) { isTrigger_ = value; }
  Vector2 offset{0};
  std::uint64_t Sequence() const { return sequence_; }

  bool IsLive() const;
  // Distance along the unit ray dir to the entry point with the outward
  // normal; false for a miss and for a ray starting inside.
  virtual bool Intersect(Vector2 origin, Vector2 dir, float& distance, Vector2& normal) const = 0;
  // The world point lies inside the shape or on its border (never for
  // shapes without an inside).
  virtual bool OverlapPoint(Vector2) const { return false; }
  // The shape in world space, for trigger overlaps (none for shapes
  // without an inside).
  virtual overlap::Shape2D WorldShape() const { return {}; }
  // The 2D body on this object or the nearest parent; null when none.
  std::shared_ptr<Rigidbody2D> attachedRigidbody() const;

  void CopyFrom(const Component& original, const CloneMap& map) override;

 protected:
  Vector2 WorldOffset() const;

 private:
  bool enabled_ = true;
  bool isTrigger_ = false;
  std::uint64_t sequence_;
};

class CircleCollider2D : public Collider2D {
  QUOR_OBJECT(platform::CircleCollider2D, "Engine.CircleCollider2D", Collider2D)
 public:
  static void Describe(TypeBuilder<CircleCollider2D>& b);
  float radius = 0.5f;
  bool Intersect(Vector2 origin, Vector2 dir, float& distance, Vector2& normal) const override;
  bool OverlapPoint(Vector2 point) const override;
  overlap::Shape2D WorldShape() const override;
};

class BoxCollider2D : public Collider2D {
  QUOR_OBJECT(platform::BoxCollider2D, "Engine.BoxCollider2D", Collider2D)
 public:
  static void Describe(TypeBuilder<BoxCollider2D>& b);
  Vector2 size{1};
  bool Intersect(Vector2 origin, Vector2 dir, float& distance, Vector2& normal) const override;
  bool OverlapPoint(Vector2 point) const override;
  overlap::Shape2D WorldShape() const override;
};

// A chain of segments through its points (in the object's space, as x
// and y). Fewer than two points give no segments. The points are stored
// for the host to read; 2D queries do not test edges.
class EdgeCollider2D : public Collider2D {
  QUOR_OBJECT(platform::EdgeCollider2D, "Engine.EdgeCollider2D", Collider2D)
 public:
  static void Describe(TypeBuilder<EdgeCollider2D>& b);
  const std::vector<Vector2>& points() const { return points_; }
  // Always accepted, also with fewer than two points.
  bool SetPoints(const std::vector<Vector2>& points) {
    points_ = points;
    return true;
  }
  int pointCount() const { return static_cast<int>(points_.size()); }
  int edgeCount() const { return points_.size() < 2 ? 0 : static_cast<int>(points_.size()) - 1; }
  bool Intersect(Vector2, Vector2, float&, Vector2&) const override { return false; }

 private:
  std::vector<Vector2> points_;
};

}  // namespace platform
