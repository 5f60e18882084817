#include "mvvm/watcher/SliderScrollWatchers.h"

#include "platform/ui/UITweenShortcuts.h"

namespace Oskrel::MVVM::Watcher {

void ProgressBarValueWatcher::Describe(platform::TypeBuilder<ProgressBarValueWatcher>& b) {
  b.DisallowMultiple().Requires<platform::Slider>();
  DescribeTarget(b);
  b.Field("openTween", &ProgressBarValueWatcher::openTween)
      .Field("duration", &ProgressBarValueWatcher::duration)
      .Field("easeType", &ProgressBarValueWatcher::easeType)
      .Field("killComplete", &ProgressBarValueWatcher::killComplete)
      .Field("updateType", &ProgressBarValueWatcher::updateType)
      .Field("ignoreEngineTimeScale", &ProgressBarValueWatcher::ignoreEngineTimeScale);
}

void ProgressBarValueWatcher::OnValueChanged(float v) {
  auto& slider = TargetOrThrow("OnValueChanged");
  platform::Tweens::Kill(Target, killComplete);
  if (!openTween) {
    slider.SetValue(v);
    return;
  }
  if (auto tween = platform::DOValue(Target, v, duration))
    tween->SetEase(easeType).SetUpdate(updateType, ignoreEngineTimeScale);
}

void ScrollRectAxisWatcher::OnValueChanged(int axes) {
  auto& scroll = TargetOrThrow("OnValueChanged");
  if (axes < 0 || axes > 3) return;
  scroll.horizontal = (axes & 1) != 0;
  scroll.vertical = (axes & 2) != 0;
}

}  // namespace Oskrel::MVVM::Watcher
