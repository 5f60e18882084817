#pragma once
// Places a UI element over a 3D object: every frame after the updates it
// moves the element to the object's screen point, optionally kept whole on
// the screen.

#include <memory>

#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/Math.h"
#include "platform/MonoBehaviour.h"
#include "platform/Transform.h"

namespace platform {
class Canvas;
class RectTransform;
}  // namespace platform

namespace Fendo {

class UIFollowTarget : public platform::MonoBehaviour {
  QUOR_OBJECT(Fendo::UIFollowTarget, "Fendo.UIFollowTarget", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<UIFollowTarget>& b);
  static constexpr const char* kCanvasPath = "GameRun/Canvas";

  std::shared_ptr<platform::Transform> target;
  platform::Vector2 adjustPos{0};
  platform::Vector3 adjustModelPos{0};
  std::shared_ptr<platform::Canvas> canvasValue;
  bool limitInScreen = false;
  std::shared_ptr<platform::Camera> mainCameraValue;

  // Places the element now; nothing while anything it needs is missing.
  void Follow();

 protected:
  void OnEnable() override { Follow(); }
  void LateUpdate() override { Follow(); }

 private:
  std::shared_ptr<platform::RectTransform> rectTransformValue;
  bool canvasLooked_ = false;
  bool cameraLooked_ = false;
};

}  // namespace Fendo
