#pragma once
// Orienting components that keep an object turned toward the camera or
// aligned with another object. Each skips its turn while it has no camera
// (or its camera was destroyed) and logs that once.

#include <memory>

#include "platform/ComponentRegistry.h"
#include "platform/MonoBehaviour.h"

namespace platform {
class Camera;
class Transform;
}  // namespace platform

// Tilts toward the camera's height and depth: looks at (own x, camera y,
// camera z) when started, on UpdateDir and every frame while `update`.
class LookAtCamera : public platform::MonoBehaviour {
  QUOR_OBJECT(LookAtCamera, "LookAtCamera", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<LookAtCamera>& b);
  bool update = false;
  std::shared_ptr<platform::Camera> cam;  // the main camera at creation
  void UpdateDir();

 protected:
  void Awake() override;
  void Start() override { UpdateDir(); }
  void Update() override {
    if (update) UpdateDir();
  }

 private:
  bool missingLogged_ = false;
};
