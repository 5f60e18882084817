#pragma once
// Moves its object on every physics step toward a point, after a followed
// transform, or along a direction; turns it to face its way and calls a
// callback once on arrival. With a body the motion goes through the body's
// MovePosition (applied at the end of the same step); without one the
// transform moves directly.

#include <memory>

#include "platform/ComponentRegistry.h"
#include "platform/Delegate.h"
#include "platform/Math.h"
#include "platform/MonoBehaviour.h"

namespace platform {
class Rigidbody;
class Transform;
}  // namespace platform

class MoveAgent : public platform::MonoBehaviour {
  QUOR_OBJECT(MoveAgent, "MoveAgent", platform::MonoBehaviour)
 public:
  using Callback = platform::Delegate<void()>;
  static void Describe(platform::TypeBuilder<MoveAgent>& b);

  Callback arrived_call;
  std::shared_ptr<platform::Rigidbody> rigidbody;
  float speed = 0;
  platform::Vector3 target_pos{-9999, -9999, -9999};
  std::shared_ptr<platform::Transform> follow;
  platform::Vector3 last_pos{0};  // zero: no facing update yet
  platform::Vector3 direction{0};
  bool has_target_pos = false;
  float stop_distance = 0;
  bool is_real_distance = false;
  bool arrived = true;
  bool is_paused = false;
  bool update_dir = false;
  platform::Vector3 velocity{0};

  // Target mode toward a world point. A speed that truncates to -1 (the
  // default) keeps the current speed.
  void MoveTo(float x, float y, float z, float speed = -1, bool update_dir = true, float stop_distance = 0.1f,
              Callback call = {}, bool real_distance = false);
  // Target mode toward a transform, refreshed every step. A null or
  // destroyed transform starts nothing (logged).
  void MoveFollow(const std::shared_ptr<platform::Transform>& follow, float speed = -1, bool update_dir = true,
                  float stop_distance = 0.1f, Callback call = {}, bool real_distance = false);
  // Direction mode; the object is turned once, then never by the steps.
  void MoveDir(float x, float y, float z, float speed = -1, bool update_dir = true);
  void StopMove();
  void PauseMove(bool pause) { is_paused = pause; }
  void SetMoveSpeed(float s) { speed = s; }
  void Reset();
  // 3D distance with is_real_distance, else the ground plane x/z with each
  // square taken in double and rounded to float before the sum.
  bool WithinRange(platform::Vector3 a, platform::Vector3 b, float range) const;
  void SetVelocity(float x, float y, float z) { velocity = {x, y, z}; }
  void UpdateSpeed() {}

 protected:
  void FixedUpdate() override;

 private:
  // The part of a move toward a point or a followed transform that both share.
  void BeginMove(const platform::Vector3& target, float s, bool dir, float stop, Callback call, bool real);
  void ApplySpeed(float s);
  void UpdateDirection(platform::Transform& t);
  // The object's transform without a counted handle (hot path); null once
  // destroyed.
  platform::Transform* Self() const;
  void Arrive();
};
