#pragma once
// An image coloured by a state: finishColor when true, defaultColor when
// false, at once or over `duration` seconds of real time.

#include "mvvm/watcher/RequiredTarget.h"
#include "platform/Math.h"
#include "platform/ui/Image.h"

namespace Quor {

class ImageStateColorWatcher : public Oskrel::MVVM::Watcher::ValueComponentWatcher<platform::Image> {
  QUOR_OBJECT(Quor::ImageStateColorWatcher, "Quor.ImageStateColorWatcher", Oskrel::MVVM::ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<ImageStateColorWatcher>& b);
  float duration = 0.2f;
  void OnValueChanged(bool finished);

 private:
  platform::Color defaultColor{1, 1, 1, 1};
  platform::Color finishColor{0, 1, 0, 1};
  bool openTween = false;
};

}  // namespace Quor
