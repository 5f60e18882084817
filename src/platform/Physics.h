#pragma once
// The 3D physics world: queries over the live colliders, the bodies'
// queued moves and the trigger contacts, both run on the fixed step.
// RaycastAll reports hits in collider creation order, not sorted by
// distance; Raycast gives the nearest. A ray that starts inside a collider
// does not hit it. Queries walk the collider list in place (no copy): a
// collider made during a query is seen by the next one.
//
// Triggers: a pair of live colliders with at least one trigger and at least
// one attached body (two colliders of one body never pair) is in contact
// while their shapes overlap (Overlap.h). Each physics step, after the
// queued moves, ended contacts send OnTriggerExit and new ones
// OnTriggerEnter to the behaviours of both objects (each gets the other
// collider), in the order of the colliders' creation. A collider that is
// disabled, destroyed or on an object made inactive ends its contacts.

#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Collider.h"
#include "platform/LayerMask.h"
#include "platform/Math.h"

namespace platform {

class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
  std::shared_ptr<Collider> collider;  // null in an empty record
  Vector3 point{0};
  Vector3 normal{0};
  float distance = 0;
  std::shared_ptr<Transform> transform() const;
  std::shared_ptr<GameObject> gameObject() const;
  std::shared_ptr<Rigidbody> rigidbody() const;
};

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr int kDefaultRaycastLayers = LayerMask::kDefaultRaycastLayers;

  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = kDefaultRaycastLayers);
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                      float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers);
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            int layerMask = kDefaultRaycastLayers);
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask);
  // Replaces the contents of `results` with every hit (its storage is
  // reused, so a per-frame caller allocates nothing); the number of hits.
  static int RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                        std::vector<RaycastHit>& results);
  // Fills a reusable buffer up to its size; the number of hits stored.
  static int RaycastNonAlloc(const Ray& ray, std::vector<RaycastHit>& results,
                             float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers);

  // Whether queries report trigger colliders (default true).
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool value);

  // Live colliders in creation order (the order RaycastAll reports).
  static std::vector<Collider*> Colliders();
  // Every query while the log is on (off by default), for tests.
  struct Query {
    Ray ray;
    float maxDistance;
    int layerMask;
    int hits;
  };
  static void EnableQueryLog(bool on);
  static const std::vector<Query>& QueryLog();
  static void ClearQueryLog();

  // The fixed step's stages (the runtime calls them): queued body moves in
  // body creation order, then the trigger contacts.
  static void Simulate();
  static void UpdateTriggers();
  // Physics steps run since the runtime started, and the contacts live now
  // (older collider first), for tests.
  static std::uint64_t StepCount();
  static std::vector<std::pair<std::shared_ptr<Collider>, std::shared_ptr<Collider>>> TriggerPairs();
  // Forgets contacts and the step count without sending messages (runtime
  // teardown).
  static void ResetWorld();

 private:
  friend class Collider;
  friend class Rigidbody;
  static void Register(Collider* c);
  static void Unregister(Collider* c);
  static void RegisterBody(Rigidbody* b);
  static void UnregisterBody(Rigidbody* b);
};

}  // namespace platform
