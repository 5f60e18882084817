#include "scene/MoveAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/EngineMath.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "platform/Transform.h"

using platform::Vector3;
namespace EngineMath = platform::EngineMath;

void MoveAgent::Describe(platform::TypeBuilder<MoveAgent>& b) {
  b.Field("rigidbody", &MoveAgent::rigidbody)
      .Field("speed", &MoveAgent::speed)
      .Field("stop_distance", &MoveAgent::stop_distance)
      .Field("is_real_distance", &MoveAgent::is_real_distance)
      .Field("update_dir", &MoveAgent::update_dir);
}

platform::Transform* MoveAgent::Self() const {
  platform::GameObject* go = IsDestroyed() ? nullptr : Owner();
  return go ? go->TransformRaw() : nullptr;
}

void MoveAgent::ApplySpeed(float s) {
  // (int)speed == -1 keeps the speed: any value in (-2, -1].
  if (std::trunc(s) == -1.0f) return;
  speed = s;
}

void MoveAgent::MoveTo(float x, float y, float z, float s, bool dir, float stop, Callback call, bool real) {
  follow.reset();
  BeginMove({x, y, z}, s, dir, stop, std::move(call), real);
}

void MoveAgent::MoveFollow(const std::shared_ptr<platform::Transform>& f, float s, bool dir, float stop,
                           Callback call, bool real) {
  if (platform::IsNull(f)) {
    platform::Debug::LogError("MoveAgent.MoveFollow: the followed transform is null or destroyed", this);
    return;
  }
  follow = f;
  BeginMove(f->position(), s, dir, stop, std::move(call), real);
}

void MoveAgent::BeginMove(const Vector3& target, float s, bool dir, float stop, Callback call, bool real) {
  has_target_pos = true;
  target_pos = target;
  arrived = false;
  arrived_call = std::move(call);
  stop_distance = stop;
  update_dir = dir;
  is_real_distance = real;
  last_pos = Vector3(0);
  ApplySpeed(s);
  if (auto* t = Self(); t && update_dir) UpdateDirection(*t);
}

void MoveAgent::MoveDir(float x, float y, float z, float s, bool dir) {
  follow.reset();
  arrived_call = {};
  has_target_pos = false;
  arrived = false;
  direction = EngineMath::Normalize({x, y, z});
  ApplySpeed(s);
  last_pos = Vector3(0);
  update_dir = dir;
  if (auto* t = Self(); t && update_dir) UpdateDirection(*t);
  update_dir = false;
}

void MoveAgent::StopMove() {
  has_target_pos = false;
  arrived = true;
  arrived_call = {};
  follow.reset();
}

void MoveAgent::Reset() {
  arrived_call = {};
  follow.reset();
  arrived = true;
  is_paused = false;
  speed = 0;
  has_target_pos = false;
}

bool MoveAgent::WithinRange(Vector3 a, Vector3 b, float range) const {
  if (is_real_distance) return glm::distance(a, b) <= range;
  const float dx = a.x - b.x, dz = a.z - b.z;
  const float sx = static_cast<float>(static_cast<double>(dx) * dx);
  const float sz = static_cast<float>(static_cast<double>(dz) * dz);
  return sx + sz <= range * range;
}

void MoveAgent::Arrive() {
  // State first: the callback may start the next move.
  Callback call = std::move(arrived_call);
  has_target_pos = false;
  arrived = true;
  arrived_call = {};
  follow.reset();
  if (call) call();
}

void MoveAgent::FixedUpdate() {
  if (arrived) return;
  platform::Transform* t = Self();
  if (t == nullptr) return;
  const float dt = platform::Time::fixedDeltaTime();
  const bool hasBody = !platform::IsNull(rigidbody);
  if (has_target_pos) {
    if (!platform::IsNull(follow)) {
      auto go = follow->gameObject();
      if (!go || !go->activeSelf()) {
        Arrive();
        return;
      }
      target_pos = follow->position();
    }
    const Vector3 pos = t->position();
    if (WithinRange(pos, target_pos, stop_distance)) {
      Arrive();
      return;
    }
    if (is_paused || !(speed > 0)) return;
    if (!hasBody) {
      if (WithinRange(pos, target_pos, speed * dt)) {
        t->SetPosition(target_pos);
      } else {
        t->SetPosition(pos + EngineMath::Normalize(target_pos - pos) * dt * speed);
      }
    } else {
      // A step never passes the target, so a fast body lands on it instead
      // of swinging around it for ever.
      const Vector3 from = rigidbody->position();
      const float remaining = glm::distance(target_pos, from);
      if (speed * dt >= remaining) {
        rigidbody->MovePosition(target_pos);
      } else {
        rigidbody->MovePosition(from + EngineMath::Normalize(target_pos - from) * dt * speed);
      }
    }
  } else {
    if (is_paused || !(speed > 0)) return;
    if (!hasBody) {
      t->SetPosition(t->position() + direction * speed * dt);
    } else {
      rigidbody->MovePosition(rigidbody->position() + direction * speed * dt);
    }
  }
  if (update_dir) UpdateDirection(*t);
}

void MoveAgent::UpdateDirection(platform::Transform& t) {
  const Vector3 pos = t.position();
  if (EngineMath::VectorEquals(last_pos, Vector3(0))) {
    last_pos = pos;
    t.LookAt(has_target_pos ? target_pos : pos + direction);
    return;
  }
  const Vector3 d = update_dir && has_target_pos ? target_pos - last_pos : pos - last_pos;
  if (EngineMath::VectorEquals(d, Vector3(0))) return;
  t.LookAt(pos + d);
  last_pos = pos;
}
