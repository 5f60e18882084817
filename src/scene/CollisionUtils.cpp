#include "scene/CollisionUtils.h"

#include "core/utils/EngineUtils.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"

namespace Quor {

void CollisionUtils::SetTriggerScreenEdgeCall(EdgeCall f) {
  _onTriggerScreenEdgeFunc = std::move(f);
  _inscreen = true;
}

void CollisionUtils::OpenRayCast(int m, float d, platform::Vector3 dir) {
  last_raycast_obj.reset();
  last_trigger_obj.reset();
  mask = m;
  distance = d;
  raycast_dir = dir;
  op_raycast = true;
}

void CollisionUtils::CloseRayCast() {
  last_raycast_obj.reset();
  last_trigger_obj.reset();
  op_raycast = false;
}

void CollisionUtils::OnTriggerEnter(const std::shared_ptr<platform::Collider>& other) {
  last_trigger_obj = other ? other->gameObject() : nullptr;
  if (_onTriggerEnterFunc) _onTriggerEnterFunc(other);
}

void CollisionUtils::OnTriggerExit(const std::shared_ptr<platform::Collider>& other) {
  if (_onTriggerExitFunc) _onTriggerExitFunc(other);
}

void CollisionUtils::OnTriggerEnter2D(const std::shared_ptr<platform::Collider2D>& other) {
  last_trigger_obj = other ? other->gameObject() : nullptr;
  if (_onTriggerEnter2DFunc) _onTriggerEnter2DFunc(other);
}

void CollisionUtils::OnTriggerExit2D(const std::shared_ptr<platform::Collider2D>& other) {
  if (_onTriggerExit2DFunc) _onTriggerExit2DFunc(other);
}

void CollisionUtils::Tick() {
  auto t = transform();
  const platform::Vector3 pos = t->position();

  // Ground contact, once per arming. The field is cleared before the call,
  // so a function that arms again from inside stays armed.
  if (static_cast<double>(pos.y) < 0.1 && _onTriggerWallFunc) {
    Call call = std::move(_onTriggerWallFunc);
    _onTriggerWallFunc = {};
    call();
  }

  if (op_raycast) {
    Utils::EngineUtils::RayCastLayer(pos, raycast_dir, distance, mask, hits_);
    if (!hits_.empty()) {
      auto collider = hits_[0].collider;
      auto obj = hits_[0].gameObject();
      hits_.clear();  // no hold on the hit objects beyond this frame
      if (obj != last_trigger_obj && obj != last_raycast_obj) {
        last_raycast_obj = obj;
        OnTriggerEnter(collider);
      }
    }
  }

  if (_onTriggerScreenEdgeFunc) {
    auto cam = platform::Camera::main();
    if (!cam) {
      if (!cameraMissingLogged_)
        platform::Debug::LogError("Quor.CollisionUtils: no main camera; the screen edge is not checked", this);
      cameraMissingLogged_ = true;
      return;
    }
    const platform::Vector3 v = cam->WorldToViewportPoint(t->position());
    // Behind the camera a point projects mirrored: it counts as outside.
    const bool inside = v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1 && v.z > 0;
    if (inside) {
      _inscreen = true;
    } else if (_inscreen) {
      _inscreen = false;
      _onTriggerScreenEdgeFunc(v.x, v.y);
    }
  }
}

}  // namespace Quor
