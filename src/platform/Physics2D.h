#pragma once
// 2D physics queries over the live 2D colliders. RaycastAll gives its hits
// nearest first (equal distances in creation order). A ray that starts
// inside a collider does not hit it, as in the 3D queries.
// Bodies and triggers follow the 3D rules (Physics.h) with Rigidbody2D and
// OnTriggerEnter2D / OnTriggerExit2D; circles and boxes overlap exactly.

#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Collider2D.h"
#include "platform/LayerMask.h"
#include "platform/Math.h"

namespace platform {

class GameObject;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
  std::shared_ptr<Collider2D> collider;  // null in an empty record
  Vector2 point{0};
  Vector2 normal{0};
  float distance = 0;
  float fraction = 0;  // distance over the query's distance
  std::shared_ptr<Transform> transform() const;
  std::shared_ptr<GameObject> gameObject() const;
};

class Physics2D {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                              float distance = kInfinity,
                                              int layerMask = LayerMask::kDefaultRaycastLayers);
  // The nearest hit, or an empty record.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                              int layerMask = LayerMask::kDefaultRaycastLayers);

  // The nearest collider a 3D ray meets where it crosses the collider's own
  // plane (the z of its transform), within `distance` along the ray; equal
  // distances in creation order. An empty record when none.
  static RaycastHit2D GetRayIntersection(const Ray& ray, float distance = kInfinity,
                                         int layerMask = LayerMask::kDefaultRaycastLayers);

  // The first collider (creation order) on the mask whose shape holds the
  // point; null when none does.
  static std::shared_ptr<Collider2D> OverlapPoint(Vector2 point,
                                                  int layerMask = LayerMask::kDefaultRaycastLayers);

  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool value);

  // The fixed step's stages: queued 2D body moves, then the 2D contacts.
  static void Simulate();
  static void UpdateTriggers();
  static std::vector<std::pair<std::shared_ptr<Collider2D>, std::shared_ptr<Collider2D>>> TriggerPairs();
  static void ResetWorld();

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  static void Register(Collider2D* c);
  static void Unregister(Collider2D* c);
  static void RegisterBody(Rigidbody2D* b);
  static void UnregisterBody(Rigidbody2D* b);
};

}  // namespace platform
