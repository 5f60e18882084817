/*
 * Declares a bullet as plain data: four shared references that start empty, with no behaviour
 * beyond Describe.
 */
#pragma once
// A bullet template's parts.

#include <memory>

#include "platform/ComponentRegistry.h"
#include "scene/HangPoint.h"

namespace platform {
class Collider;
class Rigidbody;
}  // namespace platform
namespace Quor {
// Lives in namespace Quor, unlike MoveAgent below; declared in another namespace it would be a
// different type.
class CollisionUtils;
}
class MoveAgent;

class HangPointBullet : public HangPoint {
  QUOR_OBJECT(HangPointBullet, "HangPointBullet", HangPoint)
 public:
  static void Describe(platform::TypeBuilder<HangPointBullet>& b);
  std::shared_ptr<platform::Rigidbody> rigid;
  std::shared_ptr<platform::Collider> body_collider;
  std::shared_ptr<Quor::CollisionUtils> collision_util;
  std::shared_ptr<MoveAgent> move_agent;
};
