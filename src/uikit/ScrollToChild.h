#pragma once
// Scrolls its scroll view so that a child's rectangle sits in the middle of
// the view, by tweening the normalized position of each scrolling axis.

#include <memory>

#include "platform/ComponentRegistry.h"
#include "platform/MonoBehaviour.h"
#include "platform/TweenShortcuts.h"

namespace platform {
class RectTransform;
class ScrollRect;
}  // namespace platform

namespace Oskrel {

class ScrollToChild : public platform::MonoBehaviour {
  QUOR_OBJECT(Oskrel::ScrollToChild, "Oskrel.ScrollToChild", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<ScrollToChild>& b);

  std::shared_ptr<platform::ScrollRect> ScrollRect;
  float Duration = 0.5f;
  bool ignoreTimeScale = true;

  const std::shared_ptr<platform::RectTransform>& Child() const { return child_; }
  // A child given scrolls to it.
  void SetChild(std::shared_ptr<platform::RectTransform> child);
  void ScrollToCenter(const std::shared_ptr<platform::RectTransform>& child);

  // Test view: the running tween of an axis (0 horizontal, 1 vertical).
  const platform::FloatTween& AxisTween(int axis) const { return axis == 0 ? horizontalTweener_ : verticalTweener_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ScrollAxis(const platform::RectTransform& child, int axis);
  std::shared_ptr<platform::RectTransform> child_;
  platform::FloatTween horizontalTweener_;
  platform::FloatTween verticalTweener_;
};

}  // namespace Oskrel
