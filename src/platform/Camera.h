#pragma once
// A camera as data: projection settings and the conversions between world,
// viewport and screen points. Nothing is drawn. The camera looks along its
// transform's +Z; its scale does not count. Screen size comes from Screen.

#include <memory>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/ComponentRegistry.h"
#include "platform/Math.h"

namespace platform {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Behaviour {
  QUOR_OBJECT(platform::Camera, "Engine.Camera", Behaviour)
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";
  static void Describe(TypeBuilder<Camera>& b);

  Camera();
  ~Camera() override;

  bool orthographic = false;
  float orthographicSize = 5;  // half the view height in world units
  float fieldOfView = 60;      // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;
  Rect rect{0, 0, 1, 1};  // normalised viewport rectangle on the screen
  Color backgroundColor{0.19f, 0.3f, 0.47f, 0};
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;

  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  // pixelWidth / pixelHeight unless set.
  float aspect() const;
  void SetAspect(float value) { aspect_ = value; }
  void ResetAspect() { aspect_ = 0; }

  // z of a viewport or screen point is the distance in front of the camera.
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  // From the near plane, through the point.
  Ray ScreenPointToRay(Vector3 screen) const;
  Ray ViewportPointToRay(Vector3 viewport) const;

  // The first enabled camera on an active object tagged "MainCamera", in
  // creation order; null when there is none.
  static std::shared_ptr<Camera> main();
  static std::vector<std::shared_ptr<Camera>> allCameras();

  void CopyFrom(const Component& original, const CloneMap& map) override;

 private:
  float aspect_ = 0;
};

}  // namespace platform
