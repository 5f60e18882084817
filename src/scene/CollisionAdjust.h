#pragma once
// Turns its object to look at the main camera (world up) when enabled and
// after every frame's updates.

#include <memory>

#include "platform/MonoBehaviour.h"

namespace platform {
class Camera;
}

class CollisionAdjust : public platform::MonoBehaviour {
  QUOR_OBJECT(CollisionAdjust, "CollisionAdjust", platform::MonoBehaviour)
 public:
  std::shared_ptr<platform::Camera> cam;
  void Turn();

 protected:
  void OnEnable() override;
  void LateUpdate() override { Turn(); }

 private:
  bool missingLogged_ = false;
};
