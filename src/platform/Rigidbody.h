#pragma once
// Physics bodies. Nothing is simulated (no forces, gravity or collision
// response): a body is what makes its colliders take part in trigger
// contacts, and the way scripts move an object on the physics step.
// MovePosition queues a target that the physics stage of the same fixed
// step applies, in body creation order, before the triggers are evaluated;
// the transform follows at once, so the body position and the transform
// position always agree between steps.

#include <cstdint>
#include <optional>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Math.h"

namespace platform {

class Rigidbody : public Component {
  QUOR_OBJECT(platform::Rigidbody, "Engine.Rigidbody", Component)
 public:
  static void Describe(TypeBuilder<Rigidbody>& b);
  Rigidbody();
  ~Rigidbody() override;

  // The body's world position (its transform's).
  Vector3 position() const;
  // Places the body (and its transform) at once.
  void SetPosition(Vector3 p);
  // Queued for the next physics stage; a later call in the same step wins.
  void MovePosition(Vector3 p) { pending_ = p; }
  const std::optional<Vector3>& PendingMove() const { return pending_; }

  bool isKinematic = false;
  bool useGravity = true;
  float mass = 1;

  // Applies a queued move; called by the physics stage.
  void ApplyPendingMove();

 private:
  std::optional<Vector3> pending_;
};

class Rigidbody2D : public Component {
  QUOR_OBJECT(platform::Rigidbody2D, "Engine.Rigidbody2D", Component)
 public:
  static void Describe(TypeBuilder<Rigidbody2D>& b);
  Rigidbody2D();
  ~Rigidbody2D() override;

  // The transform's world x and y.
  Vector2 position() const;
  void SetPosition(Vector2 p);
  void MovePosition(Vector2 p) { pending_ = p; }
  const std::optional<Vector2>& PendingMove() const { return pending_; }

  bool isKinematic = false;
  float gravityScale = 1;

  void ApplyPendingMove();

 private:
  std::optional<Vector2> pending_;
};

}  // namespace platform
