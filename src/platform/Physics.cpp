#include "platform/Physics.h"

#include <algorithm>

#include "platform/EngineMath.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace platform {

namespace {

struct World {
  std::vector<Collider*> colliders;  // creation order
  bool queriesHitTriggers = true;
  bool logQueries = false;
  std::vector<Physics::Query> log;
};

World& TheWorld() {
  static World* w = new World();
  return *w;
}

// Every hit of the ray in creation order; the ray's direction is normalised.
template <class F>
int ForEachHit(const Ray& ray, float maxDistance, int layerMask, F&& onHit) {
  World& w = TheWorld();
  int hits = 0;
  const Vector3 d = EngineMath::Normalize(ray.direction);
  if (d != Vector3(0) && maxDistance >= 0) {
    // A copy: a hit callback may create or destroy colliders.
    const std::vector<Collider*> colliders = w.colliders;
    for (Collider* c : colliders) {
      if (!c->IsLive()) continue;
      if (c->isTrigger() && !w.queriesHitTriggers) continue;
      if ((static_cast<unsigned>(layerMask) & (1u << (c->Owner()->layer() & 31))) == 0) continue;
      float distance;
      Vector3 normal;
      if (!c->Intersect(ray.origin, d, distance, normal) || distance > maxDistance) continue;
      RaycastHit hit;
      hit.collider = std::static_pointer_cast<Collider>(c->shared_from_this());
      hit.distance = distance;
      hit.point = ray.origin + d * distance;
      hit.normal = normal;
      ++hits;
      onHit(std::move(hit));
    }
  }
  if (w.logQueries) w.log.push_back({ray, maxDistance, layerMask, hits});
  return hits;
}

}  // namespace

std::shared_ptr<Transform> RaycastHit::transform() const {
  return collider ? collider->transform() : nullptr;
}
std::shared_ptr<GameObject> RaycastHit::gameObject() const {
  return collider ? collider->gameObject() : nullptr;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  bool found = false;
  RaycastHit best;
  ForEachHit(ray, maxDistance, layerMask, [&](RaycastHit h) {
    if (!found || h.distance < best.distance) best = std::move(h);  // ties: the older collider
    found = true;
  });
  hit = found ? std::move(best) : RaycastHit{};
  return found;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
  return Raycast(Ray{origin, direction}, hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
  std::vector<RaycastHit> out;
  ForEachHit(ray, maxDistance, layerMask, [&](RaycastHit h) { out.push_back(std::move(h)); });
  return out;
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask) {
  return RaycastAll(Ray{origin, direction}, maxDistance, layerMask);
}

int Physics::RaycastNonAlloc(const Ray& ray, std::vector<RaycastHit>& results, float maxDistance,
                             int layerMask) {
  int stored = 0;
  ForEachHit(ray, maxDistance, layerMask, [&](RaycastHit h) {
    if (stored < static_cast<int>(results.size())) results[stored++] = std::move(h);
  });
  return stored;
}

bool Physics::queriesHitTriggers() { return TheWorld().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool value) { TheWorld().queriesHitTriggers = value; }

std::vector<Collider*> Physics::Colliders() {
  std::vector<Collider*> out;
  for (Collider* c : TheWorld().colliders)
    if (c->IsLive()) out.push_back(c);
  return out;
}

void Physics::EnableQueryLog(bool on) { TheWorld().logQueries = on; }
const std::vector<Physics::Query>& Physics::QueryLog() { return TheWorld().log; }
void Physics::ClearQueryLog() { TheWorld().log.clear(); }

void Physics::Register(Collider* c) { TheWorld().colliders.push_back(c); }

void Physics::Unregister(Collider* c) {
  auto& v = TheWorld().colliders;
  v.erase(std::remove(v.begin(), v.end(), c), v.end());
}

}  // namespace platform
