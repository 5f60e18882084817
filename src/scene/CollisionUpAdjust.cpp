#include "scene/CollisionUpAdjust.h"

#include <cmath>

#include "platform/Camera.h"
#include "platform/EngineMath.h"
#include "platform/Log.h"
#include "platform/Transform.h"

void CollisionUpAdjust::Turn() {
  auto cam = platform::Camera::main();
  if (!cam) {
    if (!missingLogged_) platform::Debug::LogError("CollisionUpAdjust: no main camera", this);
    missingLogged_ = true;
    return;
  }
  auto t = transform();
  t->SetLocalRotation(platform::Quaternion(1, 0, 0, 0));
  const platform::Vector3 p = t->InverseTransformPoint(cam->transform()->position());
  float a = std::atan2(p.y, p.x) * platform::EngineMath::Rad2Deg;
  if (a < 0) a = 180 - a;
  t->SetLocalRotation(platform::EngineMath::AngleAxis(a - 90, platform::Vector3{0, 0, 1}));
}
