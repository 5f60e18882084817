#include "scene/CollisionAdjust.h"

#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Transform.h"

void CollisionAdjust::OnEnable() {
  cam = platform::Camera::main();
  Turn();
}

void CollisionAdjust::Turn() {
  if (platform::IsNull(cam)) {
    if (!missingLogged_) platform::Debug::LogError("CollisionAdjust: no main camera to look at", this);
    missingLogged_ = true;
    return;
  }
  transform()->LookAt(*cam->transform(), platform::Vector3{0, 1, 0});
}
