#pragma once
// A tutorial overlay: it catches every touch except those on its target
// (a button or a toggle), shows a finger over the target, and calls
// OnClick when the target is clicked or its toggle turned on.

#include <functional>
#include <memory>
#include <string>

#include "platform/ComponentRegistry.h"
#include "platform/Delegate.h"
#include "platform/MonoBehaviour.h"
#include "platform/Transform.h"
#include "platform/ui/Graphic.h"

namespace platform {
class RectTransform;
}

namespace Oskrel {

class TutorialFinger : public platform::MonoBehaviour, public platform::ICanvasRaycastFilter {
  QUOR_OBJECT(Oskrel::TutorialFinger, "Oskrel.TutorialFinger", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<TutorialFinger>& b);

  std::shared_ptr<platform::Transform> Finger;
  platform::Delegate<void()> OnClick;

  // The object at the path must have a rectangle transform and a button or
  // a toggle; errors are logged and leave no target.
  void SetTarget(const std::string& path);
  void SetTarget(const std::shared_ptr<platform::RectTransform>& target);
  void RemoveTarget();
  const std::shared_ptr<platform::RectTransform>& Target() const { return targetRectTransform_; }

  // Touches pass only inside the target.
  bool IsRaycastLocationValid(platform::Vector2 screenPoint, const platform::Camera* eventCamera) const override;

 protected:
  void LateUpdate() override;
  void OnDestroy() override { RemoveTarget(); }

 private:
  void Clicked();
  std::shared_ptr<platform::RectTransform> targetRectTransform_;
  std::function<void()> removeListener_;
};

}  // namespace Oskrel
