#include "mvvm/watcher/ImageStateColorWatcher.h"

#include "uigraphics/TweenExtendIgnoreTimeScale.h"

namespace Quor {

void ImageStateColorWatcher::Describe(platform::TypeBuilder<ImageStateColorWatcher>& b) {
  b.DisallowMultiple().Requires<platform::Image>();
  DescribeTarget(b);
  b.Field("defaultColor", &ImageStateColorWatcher::defaultColor)
      .Field("finishColor", &ImageStateColorWatcher::finishColor)
      .Field("openTween", &ImageStateColorWatcher::openTween)
      .Field("duration", &ImageStateColorWatcher::duration);
}

void ImageStateColorWatcher::OnValueChanged(bool finished) {
  auto& image = TargetOrThrow("OnValueChanged");
  platform::Color to = finished ? finishColor : defaultColor;
  if (openTween) TweenExtendIgnoreTimeScale::DOColor1(Target, to, duration);
  else image.SetColor(to);
}

}  // namespace Quor
