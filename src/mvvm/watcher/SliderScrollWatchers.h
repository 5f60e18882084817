#pragma once
// Value watchers over a slider (its value, optionally tweened, and its
// maximum) and a scroll view's axes.

#include <memory>
#include <vector>

#include "mvvm/watcher/RequiredTarget.h"
#include "platform/Ease.h"
#include "platform/Tween.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/UIEvent.h"

namespace Oskrel::MVVM::Watcher {

// A progress bar: the value set at once, or tweened from where it is.
// The tween runs on game time unless ignoreEngineTimeScale.
class ProgressBarValueWatcher : public ValueComponentWatcher<platform::Slider> {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::ProgressBarValueWatcher, "Oskrel.MVVM.Watcher.ProgressBarValueWatcher",
              ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<ProgressBarValueWatcher>& b);
  bool openTween = false;
  float duration = 0.5f;
  platform::Ease easeType = platform::Ease::Linear;
  bool killComplete = false;
  platform::UpdateType updateType = platform::UpdateType::Normal;
  bool ignoreEngineTimeScale = false;

  void OnValueChanged(float v);
};

// 0 neither axis, 1 horizontal, 2 vertical, 3 both; anything else is ignored.
class ScrollRectAxisWatcher : public ValueComponentWatcher<platform::ScrollRect> {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::ScrollRectAxisWatcher, "Oskrel.MVVM.Watcher.ScrollRectAxisWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<ScrollRectAxisWatcher>& b) {
    b.DisallowMultiple().Requires<platform::ScrollRect>();
    DescribeTarget(b);
  }
  void OnValueChanged(int axes);
};

// Sets the maximum (the slider re-clamps its value and raises its own
// change first), then raises onValueChanged.
class SliderMaxValueWatcher : public ValueComponentWatcher<platform::Slider> {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::SliderMaxValueWatcher, "Oskrel.MVVM.Watcher.SliderMaxValueWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<SliderMaxValueWatcher>& b) {
    b.DisallowMultiple().Requires<platform::Slider>();
    DescribeTarget(b);
    b.Field("onValueChangedCalls", &SliderMaxValueWatcher::onValueChangedCalls);
  }
  // Script and code listeners; the template's own are onValueChangedCalls,
  // called first.
  std::shared_ptr<platform::UIEvent<>> onValueChanged = std::make_shared<platform::UIEvent<>>();
  std::vector<platform::PersistentCall> onValueChangedCalls;

  void OnValueChanged(float max) {
    TargetOrThrow("OnValueChanged").SetMaxValue(max);
    platform::InvokePersistentCalls(onValueChangedCalls);
    if (onValueChanged) onValueChanged->Invoke();
  }
};

}  // namespace Oskrel::MVVM::Watcher
