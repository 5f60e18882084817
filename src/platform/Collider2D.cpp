#include "platform/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/EngineMath.h"
#include "platform/GameObject.h"
#include "platform/MouseEvents.h"
#include "platform/Physics2D.h"
#include "platform/RayShapes.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"

namespace platform {

namespace {

std::uint64_t NextSequence() {
  static std::uint64_t n = 0;
  return ++n;
}

[[maybe_unused]] const bool kRegistered = [] {
  auto& r = ComponentRegistry::Instance();
  r.Register<CircleCollider2D>();
  r.Register<BoxCollider2D>();
  r.Register<EdgeCollider2D>();
  return true;
}();

Vector2 AbsScale2(const Transform& t) {
  Vector3 s = glm::abs(t.lossyScale());
  return {s.x, s.y};
}

// The turn about Z of the transform, in radians.
float ZAngle(const Transform& t) { return t.eulerAngles().z * EngineMath::Deg2Rad; }

Vector2 Turn(Vector2 v, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

}  // namespace

Collider2D::Collider2D() : sequence_(NextSequence()) {
  Physics2D::Register(this);
  MouseEvents::EnsureInstalled();
}
Collider2D::~Collider2D() { Physics2D::Unregister(this); }

bool Collider2D::IsLive() const {
  if (!enabled_ || IsDestroyed()) return false;
  GameObject* go = Owner();
  return go != nullptr && !go->IsDestroyed() && go->activeInHierarchy();
}

std::shared_ptr<Rigidbody2D> Collider2D::attachedRigidbody() const {
  GameObject* go = IsDestroyed() ? nullptr : Owner();
  if (go == nullptr || go->IsDestroyed()) return nullptr;
  auto body = go->GetComponentInParent<Rigidbody2D>(true);
  return IsNull(body) ? nullptr : body;
}

Vector2 Collider2D::WorldOffset() const {
  Vector3 p = transform()->TransformPoint({offset.x, offset.y, 0});
  return {p.x, p.y};
}

void Collider2D::CopyFrom(const Component& original, const CloneMap& map) {
  Component::CopyFrom(original, map);
  const auto& o = static_cast<const Collider2D&>(original);
  enabled_ = o.enabled_;
  isTrigger_ = o.isTrigger_;
  offset = o.offset;
}

void CircleCollider2D::Describe(TypeBuilder<CircleCollider2D>& b) {
  b.Field("radius", &CircleCollider2D::radius).Field("offset", &Collider2D::offset);
}

bool CircleCollider2D::Intersect(Vector2 o, Vector2 d, float& distance, Vector2& normal) const {
  const Vector2 c = WorldOffset();
  const Vector2 s = AbsScale2(*transform());
  const float r = radius * std::max(s.x, s.y);
  if (!rayshapes::Ball(o, d, c, r, distance)) return false;
  normal = glm::normalize(o + d * distance - c);
  return true;
}

bool CircleCollider2D::OverlapPoint(Vector2 p) const {
  const Vector2 s = AbsScale2(*transform());
  const float r = radius * std::max(s.x, s.y);
  const Vector2 d = p - WorldOffset();
  return glm::dot(d, d) <= r * r;
}

overlap::Shape2D CircleCollider2D::WorldShape() const {
  const Vector2 s = AbsScale2(*transform());
  return overlap::Shape2D::Of(overlap::Circle{WorldOffset(), radius * std::max(s.x, s.y)});
}

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& b) {
  b.Field("size", &BoxCollider2D::size).Field("offset", &Collider2D::offset);
}

bool BoxCollider2D::Intersect(Vector2 o, Vector2 d, float& distance, Vector2& normal) const {
  const float angle = ZAngle(*transform());
  const Vector2 half = 0.5f * glm::abs(size) * AbsScale2(*transform());
  Vector2 n;
  if (!rayshapes::Box(Turn(o - WorldOffset(), -angle), Turn(d, -angle), half, distance, n)) return false;
  normal = Turn(n, angle);
  return true;
}

bool BoxCollider2D::OverlapPoint(Vector2 p) const {
  const Vector2 half = 0.5f * glm::abs(size) * AbsScale2(*transform());
  const Vector2 q = Turn(p - WorldOffset(), -ZAngle(*transform()));
  return std::abs(q.x) <= half.x && std::abs(q.y) <= half.y;
}

void EdgeCollider2D::Describe(TypeBuilder<EdgeCollider2D>& b) { b.Field("points", &EdgeCollider2D::points_); }

overlap::Shape2D BoxCollider2D::WorldShape() const {
  overlap::Rect r;
  const float angle = ZAngle(*transform());
  r.center = WorldOffset();
  r.half = 0.5f * glm::abs(size) * AbsScale2(*transform());
  r.axis[0] = Turn({1, 0}, angle);
  r.axis[1] = Turn({0, 1}, angle);
  return overlap::Shape2D::Of(r);
}

}  // namespace platform
