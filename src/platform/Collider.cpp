#include "platform/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/EngineMath.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/RayShapes.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"

namespace platform {

namespace {

std::uint64_t NextSequence() {
  static std::uint64_t n = 0;
  return ++n;
}

Vector3 AbsScale(const Transform& t) { return glm::abs(t.lossyScale()); }
float MaxOf(Vector3 v) { return std::max(v.x, std::max(v.y, v.z)); }

// Scene documents and scripts name colliders by type name.
[[maybe_unused]] const bool kRegistered = [] {
  auto& r = ComponentRegistry::Instance();
  r.Register<SphereCollider>();
  r.Register<BoxCollider>();
  r.Register<CapsuleCollider>();
  return true;
}();

}  // namespace

Collider::Collider() : sequence_(NextSequence()) { Physics::Register(this); }
Collider::~Collider() { Physics::Unregister(this); }

bool Collider::IsLive() const {
  if (!enabled_ || IsDestroyed()) return false;
  GameObject* go = Owner();
  return go != nullptr && !go->IsDestroyed() && go->activeInHierarchy();
}

std::shared_ptr<Rigidbody> Collider::attachedRigidbody() const {
  GameObject* go = IsDestroyed() ? nullptr : Owner();
  if (go == nullptr || go->IsDestroyed()) return nullptr;
  auto body = go->GetComponentInParent<Rigidbody>(true);
  return IsNull(body) ? nullptr : body;
}

void Collider::CopyFrom(const Component& original, const CloneMap& map) {
  Component::CopyFrom(original, map);
  const auto& o = static_cast<const Collider&>(original);
  enabled_ = o.enabled_;
  isTrigger_ = o.isTrigger_;
}

// ---- sphere ----------------------------------------------------------------

void SphereCollider::Describe(TypeBuilder<SphereCollider>& b) {
  b.Field("center", &SphereCollider::center).Field("radius", &SphereCollider::radius);
}

Vector3 SphereCollider::WorldCenter() const { return transform()->TransformPoint(center); }
float SphereCollider::WorldRadius() const { return radius * MaxOf(AbsScale(*transform())); }

bool SphereCollider::Intersect(Vector3 o, Vector3 d, float& distance, Vector3& normal) const {
  Vector3 c = WorldCenter();
  float r = WorldRadius();
  if (!rayshapes::Ball(o, d, c, r, distance)) return false;
  normal = EngineMath::Normalize(o + d * distance - c);
  return true;
}

Bounds SphereCollider::bounds() const { return {WorldCenter(), Vector3(WorldRadius())}; }

overlap::Shape3D SphereCollider::WorldShape() const {
  return overlap::Shape3D::Of(overlap::Sphere{WorldCenter(), WorldRadius()});
}

// ---- box -------------------------------------------------------------------

void BoxCollider::Describe(TypeBuilder<BoxCollider>& b) {
  b.Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
}

bool BoxCollider::Intersect(Vector3 o, Vector3 d, float& distance, Vector3& normal) const {
  auto t = transform();
  const Vector3 c = t->TransformPoint(center);
  const Quaternion rot = t->rotation();
  const Quaternion inv = EngineMath::Inverse(rot);
  const Vector3 half = 0.5f * glm::abs(size) * AbsScale(*t);
  // Slab test in box space.
  Vector3 n;
  if (!rayshapes::Box(EngineMath::Rotate(inv, o - c), EngineMath::Rotate(inv, d), half, distance, n))
    return false;
  normal = EngineMath::Rotate(rot, n);
  return true;
}

overlap::Box BoxCollider::WorldBox() const {
  auto t = transform();
  overlap::Box b;
  b.center = t->TransformPoint(center);
  b.half = 0.5f * glm::abs(size) * AbsScale(*t);
  const glm::mat3 r = glm::mat3_cast(t->rotation());
  for (int i = 0; i < 3; ++i) b.axis[i] = r[i];
  return b;
}

overlap::Shape3D BoxCollider::WorldShape() const { return overlap::Shape3D::Of(WorldBox()); }

Bounds BoxCollider::bounds() const {
  auto t = transform();
  const Vector3 half = 0.5f * glm::abs(size) * AbsScale(*t);
  const glm::mat3 r = glm::mat3_cast(t->rotation());
  Vector3 ext(0);
  for (int i = 0; i < 3; ++i) ext += glm::abs(r[i]) * half[i];
  return {t->TransformPoint(center), ext};
}

// ---- capsule ---------------------------------------------------------------

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& b) {
  b.Field("center", &CapsuleCollider::center)
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
}

void CapsuleCollider::WorldSegment(Vector3& a, Vector3& b, float& r) const {
  auto t = transform();
  const Vector3 s = AbsScale(*t);
  const int axis = std::clamp(direction, 0, 2);
  r = radius * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  const float half = std::max(0.0f, height * s[axis] * 0.5f - r);
  Vector3 unit(0);
  unit[axis] = 1;
  const Vector3 c = t->TransformPoint(center);
  const Vector3 along = EngineMath::Rotate(t->rotation(), unit) * half;
  a = c - along;
  b = c + along;
}

overlap::Shape3D CapsuleCollider::WorldShape() const {
  overlap::Capsule c;
  WorldSegment(c.a, c.b, c.radius);
  return overlap::Shape3D::Of(c);
}

bool CapsuleCollider::Intersect(Vector3 o, Vector3 d, float& distance, Vector3& normal) const {
  Vector3 a, b;
  float r;
  WorldSegment(a, b, r);
  const Vector3 ab = b - a;
  const float abab = glm::dot(ab, ab);
  auto closestOnSegment = [&](Vector3 p) {
    float s = abab > 0 ? std::clamp(glm::dot(p - a, ab) / abab, 0.0f, 1.0f) : 0.0f;
    return a + ab * s;
  };
  if (glm::length(o - closestOnSegment(o)) < r) return false;  // starts inside

  bool hit = false;
  float best = std::numeric_limits<float>::infinity();
  // The body: points at distance r from the infinite axis, within the segment.
  if (abab > 0) {
    const Vector3 ao = o - a;
    const float abd = glm::dot(ab, d), abao = glm::dot(ab, ao);
    const float k2 = abab - abd * abd;
    const float k1 = abab * glm::dot(ao, d) - abao * abd;
    const float k0 = abab * glm::dot(ao, ao) - abao * abao - r * r * abab;
    const float h = k1 * k1 - k2 * k0;
    if (k2 > 1e-12f && h >= 0) {
      const float t = (-k1 - std::sqrt(h)) / k2;
      const float y = abao + t * abd;
      if (t >= 0 && y >= 0 && y <= abab) {
        best = t;
        hit = true;
      }
    }
  }
  for (Vector3 cap : {a, b}) {
    float t;
    if (rayshapes::Ball(o, d, cap, r, t) && t < best) {
      best = t;
      hit = true;
    }
  }
  if (!hit) return false;
  distance = best;
  const Vector3 p = o + d * best;
  normal = EngineMath::Normalize(p - closestOnSegment(p));
  return true;
}

Bounds CapsuleCollider::bounds() const {
  Vector3 a, b;
  float r;
  WorldSegment(a, b, r);
  return {(a + b) * 0.5f, glm::abs(b - a) * 0.5f + Vector3(r)};
}

}  // namespace platform
