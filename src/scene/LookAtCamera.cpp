#include "scene/LookAtCamera.h"

#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Transform.h"

void LookAtCamera::Describe(platform::TypeBuilder<LookAtCamera>& b) {
  b.Field("update", &LookAtCamera::update).Field("cam", &LookAtCamera::cam);
}

void LookAtCamera::Awake() {
  if (!cam) cam = platform::Camera::main();
}

void LookAtCamera::UpdateDir() {
  if (platform::IsNull(cam)) {
    if (!missingLogged_) platform::Debug::LogError("LookAtCamera: no camera to look at", this);
    missingLogged_ = true;
    return;
  }
  const platform::Vector3 c = cam->transform()->position();
  auto t = transform();
  t->LookAt(platform::Vector3{t->position().x, c.y, c.z});
}
