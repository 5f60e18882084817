#include "platform/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"
#include "platform/TriggerContacts.h"
#include "platform/WalkedList.h"

namespace platform {

namespace {

using Contacts2D = TriggerContacts<Collider2D, overlap::Shape2D>;

struct World2D {
  // Creation order; removals during a walk leave null holes (as in 3D).
  std::vector<Collider2D*> colliders;
  int walking = 0;
  bool holes = false;
  std::vector<Rigidbody2D*> bodies;
  int walkingBodies = 0;
  bool bodyHoles = false;
  bool queriesHitTriggers = true;
  Contacts2D contacts;
  std::vector<Contacts2D::Entry> entries;
  std::vector<Contacts2D::Contact> began, ended;
};

template <class Fn>
void SendToObject(const Collider2D& self, Fn&& fn) {
  auto go = self.gameObject();
  if (!go || go->IsDestroyed()) return;
  const auto components = go->Components();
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
  World2D& w = TheWorld();
  ++w.walking;
  const size_t count = w.colliders.size();
  for (size_t i = 0; i < count; ++i) {
    Collider2D* c = w.colliders[i];
    if (c == nullptr || !c->IsLive() || (c->isTrigger() && !w.queriesHitTriggers)) continue;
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
  if (--w.walking == 0 && w.holes) {
    walked::CloseHoles(w.colliders);
    w.holes = false;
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
    if (c == nullptr || !c->IsLive() || (c->isTrigger() && !w.queriesHitTriggers)) continue;
    if ((static_cast<unsigned>(layerMask) & (1u << (c->Owner()->layer() & 31))) == 0) continue;
    if (c->OverlapPoint(point)) return std::static_pointer_cast<Collider2D>(c->shared_from_this());
  }
  return nullptr;
}

bool Physics2D::queriesHitTriggers() { return TheWorld().queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool value) { TheWorld().queriesHitTriggers = value; }

void Physics2D::Register(Collider2D* c) { TheWorld().colliders.push_back(c); }

void Physics2D::Unregister(Collider2D* c) {
  World2D& w = TheWorld();
  walked::Remove(w.colliders, c, w.walking > 0, w.holes);
}

void Physics2D::RegisterBody(Rigidbody2D* b) { TheWorld().bodies.push_back(b); }

void Physics2D::UnregisterBody(Rigidbody2D* b) {
  World2D& w = TheWorld();
  walked::Remove(w.bodies, b, w.walkingBodies > 0, w.bodyHoles);
}

void Physics2D::Simulate() {
  World2D& w = TheWorld();
  walked::ApplyPendingMoves(w.bodies, w.walkingBodies, w.bodyHoles);
}

void Physics2D::UpdateTriggers() {
  World2D& w = TheWorld();
  w.entries.clear();
  ++w.walking;
  const size_t n = w.colliders.size();
  bool anyTrigger = false;
  for (size_t i = 0; i < n && !anyTrigger; ++i) {
    Collider2D* c = w.colliders[i];
    anyTrigger = c != nullptr && c->isTrigger() && c->IsLive();
  }
  for (size_t i = 0; anyTrigger && i < n; ++i) {
    Collider2D* c = w.colliders[i];
    if (c == nullptr || !c->IsLive()) continue;
    auto body = c->attachedRigidbody();
    w.entries.push_back({c, body.get(), c->isTrigger(), c->WorldShape()});
  }
  w.contacts.Step(
      w.entries, [](const overlap::Shape2D& a, const overlap::Shape2D& b) { return overlap::Overlaps(a, b); },
      w.began, w.ended);
  if (--w.walking == 0 && w.holes) {
    walked::CloseHoles(w.colliders);
    w.holes = false;
  }
  for (const auto& p : w.ended) {
    SendToObject(*p.a, [&](Behaviour& b) { b.OnTriggerExit2D(p.b); });
    SendToObject(*p.b, [&](Behaviour& b) { b.OnTriggerExit2D(p.a); });
  }
  for (const auto& p : w.began) {
    SendToObject(*p.a, [&](Behaviour& b) { b.OnTriggerEnter2D(p.b); });
    SendToObject(*p.b, [&](Behaviour& b) { b.OnTriggerEnter2D(p.a); });
  }
  w.began.clear();
  w.ended.clear();
}

std::vector<std::pair<std::shared_ptr<Collider2D>, std::shared_ptr<Collider2D>>> Physics2D::TriggerPairs() {
  std::vector<std::pair<std::shared_ptr<Collider2D>, std::shared_ptr<Collider2D>>> out;
  for (auto& c : TheWorld().contacts.Live()) out.emplace_back(c.a, c.b);
  return out;
}

void Physics2D::ResetWorld() { TheWorld().contacts.Clear(); }

}  // namespace platform
