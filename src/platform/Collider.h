#pragma once
// 3D colliders: a sphere, a box and a capsule placed by their transform
// (centre through the transform, sizes scaled by the lossy scale, the box
// and the capsule turned with the world rotation). The physics queries see
// every live collider in creation order.

#include <cstdint>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Math.h"
#include "platform/Overlap.h"

namespace platform {

class Rigidbody;

class Collider : public Component {
  QUOR_OBJECT(platform::Collider, "Engine.Collider", Component)
 public:
  Collider();
  ~Collider() override;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value) { enabled_ = value; }
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool value) { isTrigger_ = value; }
  // Creation order among colliders: the order raycasts report hits in.
  std::uint64_t Sequence() const { return sequence_; }

  // Enabled, alive and on an object active in the hierarchy.
  bool IsLive() const;
  // Distance along the unit ray dir to the first entry point, with the
  // outward normal there; false for a miss and for a ray starting inside.
  virtual bool Intersect(Vector3 origin, Vector3 dir, float& distance, Vector3& normal) const = 0;
  virtual Bounds bounds() const = 0;
  // The shape in world space, for trigger overlaps.
  virtual overlap::Shape3D WorldShape() const = 0;
  // The body on this object or the nearest parent; null when none.
  std::shared_ptr<Rigidbody> attachedRigidbody() const;

  void CopyFrom(const Component& original, const CloneMap& map) override;

 private:
  bool enabled_ = true;
  bool isTrigger_ = false;
  std::uint64_t sequence_;
};

class SphereCollider : public Collider {
  QUOR_OBJECT(platform::SphereCollider, "Engine.SphereCollider", Collider)
 public:
  static void Describe(TypeBuilder<SphereCollider>& b);
  Vector3 center{0};
  float radius = 0.5f;

  bool Intersect(Vector3 origin, Vector3 dir, float& distance, Vector3& normal) const override;
  Bounds bounds() const override;
  overlap::Shape3D WorldShape() const override;
  Vector3 WorldCenter() const;
  float WorldRadius() const;
};

class BoxCollider : public Collider {
  QUOR_OBJECT(platform::BoxCollider, "Engine.BoxCollider", Collider)
 public:
  static void Describe(TypeBuilder<BoxCollider>& b);
  Vector3 center{0};
  Vector3 size{1};

  bool Intersect(Vector3 origin, Vector3 dir, float& distance, Vector3& normal) const override;
  Bounds bounds() const override;
  overlap::Shape3D WorldShape() const override;
  overlap::Box WorldBox() const;
};

class CapsuleCollider : public Collider {
  QUOR_OBJECT(platform::CapsuleCollider, "Engine.CapsuleCollider", Collider)
 public:
  static void Describe(TypeBuilder<CapsuleCollider>& b);
  Vector3 center{0};
  float radius = 0.5f;
  float height = 2;
  int direction = 1;  // the axis of the height: 0 X, 1 Y, 2 Z

  bool Intersect(Vector3 origin, Vector3 dir, float& distance, Vector3& normal) const override;
  Bounds bounds() const override;
  overlap::Shape3D WorldShape() const override;
  // The end points of the inner segment and the radius, in world space.
  void WorldSegment(Vector3& a, Vector3& b, float& r) const;
};

}  // namespace platform
