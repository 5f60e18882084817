#include "platform/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace platform {

namespace {

struct World2D {
  std::vector<Collider2D*> colliders;  // creation order
  bool queriesHitTriggers = true;
};

World2D& TheWorld() {
  static World2D* w = new World2D();
  return *w;
}

}  // namespace

std::shared_ptr<Transform> RaycastHit2D::transform() const {
  return collider ? collider->transform() : nullptr;
}
std::shared_ptr<GameObject> RaycastHit2D::gameObject() const {
  return collider ? collider->gameObject() : nullptr;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int layerMask) {
  std::vector<RaycastHit2D> out;
  const float len = glm::length(direction);
  if (len <= 1e-5f || distance < 0) return out;
  const Vector2 d = direction / len;
  const World2D& w = TheWorld();
  for (Collider2D* c : w.colliders) {
    if (!c->IsLive() || (c->isTrigger() && !w.queriesHitTriggers)) continue;
    if ((static_cast<unsigned>(layerMask) & (1u << (c->Owner()->layer() & 31))) == 0) continue;
    float t;
    Vector2 n;
    if (!c->Intersect(origin, d, t, n) || t > distance) continue;
    RaycastHit2D hit;
    hit.collider = std::static_pointer_cast<Collider2D>(c->shared_from_this());
    hit.point = origin + d * t;
    hit.normal = n;
    hit.distance = t;
    hit.fraction = std::isinf(distance) ? 0 : (distance > 0 ? t / distance : 0);
    out.push_back(std::move(hit));
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
  return out;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  auto hits = RaycastAll(origin, direction, distance, layerMask);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

RaycastHit2D Physics2D::GetRayIntersection(const Ray& ray, float distance, int layerMask) {
  RaycastHit2D best;
  if (std::abs(ray.direction.z) <= 1e-6f || !(distance >= 0)) return best;
  const World2D& w = TheWorld();
  for (Collider2D* c : w.colliders) {
    if (!c->IsLive() || (c->isTrigger() && !w.queriesHitTriggers)) continue;
    if ((static_cast<unsigned>(layerMask) & (1u << (c->Owner()->layer() & 31))) == 0) continue;
    const float t = (c->transform()->position().z - ray.origin.z) / ray.direction.z;
    if (!(t >= 0) || t > distance || (best.collider && t >= best.distance)) continue;
    const Vector3 p = ray.GetPoint(t);
    if (!c->OverlapPoint({p.x, p.y})) continue;
    best.collider = std::static_pointer_cast<Collider2D>(c->shared_from_this());
    best.point = {p.x, p.y};
    best.normal = Vector2(0);
    best.distance = t;
    best.fraction = std::isinf(distance) ? 0 : (distance > 0 ? t / distance : 0);
  }
  return best;
}

std::shared_ptr<Collider2D> Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  const World2D& w = TheWorld();
  for (Collider2D* c : w.colliders) {
    if (!c->IsLive() || (c->isTrigger() && !w.queriesHitTriggers)) continue;
    if ((static_cast<unsigned>(layerMask) & (1u << (c->Owner()->layer() & 31))) == 0) continue;
    if (c->OverlapPoint(point)) return std::static_pointer_cast<Collider2D>(c->shared_from_this());
  }
  return nullptr;
}

bool Physics2D::queriesHitTriggers() { return TheWorld().queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool value) { TheWorld().queriesHitTriggers = value; }

void Physics2D::Register(Collider2D* c) { TheWorld().colliders.push_back(c); }

void Physics2D::Unregister(Collider2D* c) {
  auto& v = TheWorld().colliders;
  v.erase(std::remove(v.begin(), v.end(), c), v.end());
}

}  // namespace platform
