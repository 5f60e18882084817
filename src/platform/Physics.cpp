#include "platform/Physics.h"

#include <algorithm>

#include "platform/Behaviour.h"
#include "platform/EngineMath.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Overlap.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"
#include "platform/TriggerContacts.h"
#include "platform/WalkedList.h"

namespace platform {

namespace {

using Contacts = TriggerContacts<Collider, overlap::Shape3D>;

struct World {
  // Creation order. While a walk is under way a removed collider leaves a
  // null hole, closed when the last walk ends.
  std::vector<Collider*> colliders;
  int walking = 0;
  bool holes = false;
  std::vector<Rigidbody*> bodies;  // creation order, same rule
  int walkingBodies = 0;
  bool bodyHoles = false;
  bool queriesHitTriggers = true;
  bool logQueries = false;
  std::vector<Physics::Query> log;
  std::uint64_t steps = 0;
  Contacts contacts;
  std::vector<Contacts::Entry> entries;
  std::vector<Contacts::Contact> began, ended;
};

World& TheWorld() {
  static World* w = new World();
  return *w;
}

// Walks the colliders present when it starts; a hit callback may create or
// destroy colliders meanwhile.
struct Walk {
  explicit Walk(World& w) : w(w), n(w.colliders.size()) { ++w.walking; }
  ~Walk() {
    if (--w.walking == 0 && w.holes) {
      walked::CloseHoles(w.colliders);
      w.holes = false;
    }
  }
  World& w;
  size_t n;
};

// Every hit of the ray in creation order; the ray's direction is normalised.
template <class F>
int ForEachHit(const Ray& ray, float maxDistance, int layerMask, F&& onHit) {
  World& w = TheWorld();
  int hits = 0;
  const Vector3 d = EngineMath::Normalize(ray.direction);
  if (d != Vector3(0) && maxDistance >= 0) {
    Walk walk(w);
    for (size_t i = 0; i < walk.n; ++i) {
      Collider* c = w.colliders[i];
      if (c == nullptr || !c->IsLive()) continue;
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
std::shared_ptr<Rigidbody> RaycastHit::rigidbody() const {
  return collider ? collider->attachedRigidbody() : nullptr;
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

int Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                        std::vector<RaycastHit>& results) {
  results.clear();
  return ForEachHit(Ray{origin, direction}, maxDistance, layerMask,
                    [&](RaycastHit h) { results.push_back(std::move(h)); });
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
    if (c != nullptr && c->IsLive()) out.push_back(c);
  return out;
}

void Physics::EnableQueryLog(bool on) { TheWorld().logQueries = on; }
const std::vector<Physics::Query>& Physics::QueryLog() { return TheWorld().log; }
void Physics::ClearQueryLog() { TheWorld().log.clear(); }

namespace {

// To every behaviour of the collider's object (disabled ones too, as the
// engine does), each guarded.
template <class Fn>
void SendToObject(const Collider& self, Fn&& fn) {
  auto go = self.gameObject();
  if (!go || go->IsDestroyed()) return;
  const auto components = go->Components();  // a handler may add or remove components
  for (const auto& c : components) {
    auto* b = dynamic_cast<Behaviour*>(c.get());
    if (b == nullptr || b->IsDestroyed()) continue;
    try {
      fn(*b);
    } catch (const std::exception& e) {
      Debug::LogError(e.what(), b);
    } catch (...) {
      Debug::LogError("trigger handler failed with an unknown exception", b);
    }
  }
}

}  // namespace

void Physics::Register(Collider* c) { TheWorld().colliders.push_back(c); }

void Physics::Unregister(Collider* c) {
  World& w = TheWorld();
  walked::Remove(w.colliders, c, w.walking > 0, w.holes);
}

void Physics::RegisterBody(Rigidbody* b) { TheWorld().bodies.push_back(b); }

void Physics::UnregisterBody(Rigidbody* b) {
  World& w = TheWorld();
  walked::Remove(w.bodies, b, w.walkingBodies > 0, w.bodyHoles);
}

void Physics::Simulate() {
  World& w = TheWorld();
  ++w.steps;
  walked::ApplyPendingMoves(w.bodies, w.walkingBodies, w.bodyHoles);
}

void Physics::UpdateTriggers() {
  World& w = TheWorld();
  w.entries.clear();
  {
    Walk walk(w);
    // Without a live trigger there is no contact: the pass only ends the old ones.
    bool anyTrigger = false;
    for (size_t i = 0; i < walk.n && !anyTrigger; ++i) {
      Collider* c = w.colliders[i];
      anyTrigger = c != nullptr && c->isTrigger() && c->IsLive();
    }
    for (size_t i = 0; anyTrigger && i < walk.n; ++i) {
      Collider* c = w.colliders[i];
      if (c == nullptr || !c->IsLive()) continue;
      auto body = c->attachedRigidbody();
      w.entries.push_back({c, body.get(), c->isTrigger(), c->WorldShape()});
    }
    w.contacts.Step(
        w.entries, [](const overlap::Shape3D& a, const overlap::Shape3D& b) { return overlap::Overlaps(a, b); },
        w.began, w.ended);
  }
  // Messages after the pass: handlers may move, add or destroy colliders.
  for (const auto& p : w.ended) {
    SendToObject(*p.a, [&](Behaviour& b) { b.OnTriggerExit(p.b); });
    SendToObject(*p.b, [&](Behaviour& b) { b.OnTriggerExit(p.a); });
  }
  for (const auto& p : w.began) {
    SendToObject(*p.a, [&](Behaviour& b) { b.OnTriggerEnter(p.b); });
    SendToObject(*p.b, [&](Behaviour& b) { b.OnTriggerEnter(p.a); });
  }
  w.began.clear();
  w.ended.clear();
}

std::uint64_t Physics::StepCount() { return TheWorld().steps; }

std::vector<std::pair<std::shared_ptr<Collider>, std::shared_ptr<Collider>>> Physics::TriggerPairs() {
  std::vector<std::pair<std::shared_ptr<Collider>, std::shared_ptr<Collider>>> out;
  for (auto& c : TheWorld().contacts.Live()) out.emplace_back(c.a, c.b);
  return out;
}

void Physics::ResetWorld() {
  World& w = TheWorld();
  w.contacts.Clear();
  w.steps = 0;
}

}  // namespace platform
