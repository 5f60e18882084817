#include "mvvm/watcher/ControlActionWatchers.h"

namespace Oskrel::MVVM::Watcher {

void DropdownActionWatcher::Describe(platform::TypeBuilder<DropdownActionWatcher>& b) {
  b.DisallowMultiple().Requires<platform::Dropdown>();
  DescribeTarget(b);
}

void SliderActionWatcher::Describe(platform::TypeBuilder<SliderActionWatcher>& b) {
  b.DisallowMultiple().Requires<platform::Slider>();
  DescribeTarget(b);
}

void ToggleActionWatcher::Describe(platform::TypeBuilder<ToggleActionWatcher>& b) {
  b.DisallowMultiple().Requires<platform::Toggle>();
  DescribeTarget(b);
}

void ScrollRectActionWatcher::Describe(platform::TypeBuilder<ScrollRectActionWatcher>& b) {
  b.DisallowMultiple().Requires<platform::ScrollRect>();
  DescribeTarget(b);
}

void ScrollRectActionWatcher::OnBind(platform::ScrollRect& s) {
  s.onValueChanged().AddListener(
      WhileAlive(*this, [](ScrollRectActionWatcher& w, platform::Vector2 p) { w.Raise(p.x, p.y); }));
}

void UIParticleActionWatcher::Describe(platform::TypeBuilder<UIParticleActionWatcher>& b) {
  b.DisallowMultiple().Requires<platform::UIParticleEmitter>();
  DescribeTarget(b);
}

void UIParticleActionWatcher::OnBind(platform::UIParticleEmitter& e) {
  auto named = [this](const char* name) {
    return WhileAlive(*this, [name](UIParticleActionWatcher& w) { w.Raise(name); });
  };
  e.onStarted().AddListener(named("Started"));
  e.onFirstParticleFinished().AddListener(named("First"));
  e.onAnyParticleFinished().AddListener(named("Any"));
  e.onLastParticleFinished().AddListener(named("Last"));
  e.onStopped().AddListener(named("Stop"));
}

void AnimationEventWatcher::Describe(platform::TypeBuilder<AnimationEventWatcher>& b) {
  b.DisallowMultiple().Message("TriggerEvent", &AnimationEventWatcher::TriggerEvent);
}

}  // namespace Oskrel::MVVM::Watcher
