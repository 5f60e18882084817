#pragma once
// Physics queries over the live 3D colliders. RaycastAll reports hits in
// collider creation order, not sorted by distance; Raycast gives the
// nearest. A ray that starts inside a collider does not hit it.

#include <limits>
#include <memory>
#include <vector>

#include "platform/Collider.h"
#include "platform/LayerMask.h"
#include "platform/Math.h"

namespace platform {

class GameObject;
class Transform;

struct RaycastHit {
  std::shared_ptr<Collider> collider;  // null in an empty record
  Vector3 point{0};
  Vector3 normal{0};
  float distance = 0;
  std::shared_ptr<Transform> transform() const;
  std::shared_ptr<GameObject> gameObject() const;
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

 private:
  friend class Collider;
  static void Register(Collider* c);
  static void Unregister(Collider* c);
};

}  // namespace platform
