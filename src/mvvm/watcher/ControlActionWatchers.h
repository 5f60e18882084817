#pragma once
// Action watchers over the standard controls and the UI particle emitter:
// each event reaches Callback with the event's own values. Also the
// animation-event watcher, whose authored clip events call TriggerEvent.

#include <string>

#include "mvvm/ViewWatcher.h"
#include "mvvm/watcher/EventWatcher.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIParticleEmitter.h"

namespace Oskrel::MVVM::Watcher {

class DropdownActionWatcher : public ActionComponentWatcher<platform::Dropdown, int> {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::DropdownActionWatcher, "Oskrel.MVVM.Watcher.DropdownActionWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<DropdownActionWatcher>& b);

 protected:
  void OnBind(platform::Dropdown& d) override { d.onValueChanged().AddListener(Forward()); }
};

class SliderActionWatcher : public ActionComponentWatcher<platform::Slider, float> {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::SliderActionWatcher, "Oskrel.MVVM.Watcher.SliderActionWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<SliderActionWatcher>& b);

 protected:
  void OnBind(platform::Slider& s) override { s.onValueChanged().AddListener(Forward()); }
};

class ToggleActionWatcher : public ActionComponentWatcher<platform::Toggle, bool> {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::ToggleActionWatcher, "Oskrel.MVVM.Watcher.ToggleActionWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<ToggleActionWatcher>& b);

 protected:
  void OnBind(platform::Toggle& t) override { t.onValueChanged().AddListener(Forward()); }
};

// The normalized position as two numbers, x then y.
class ScrollRectActionWatcher : public ActionComponentWatcher<platform::ScrollRect, float, float> {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::ScrollRectActionWatcher, "Oskrel.MVVM.Watcher.ScrollRectActionWatcher",
              ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<ScrollRectActionWatcher>& b);

 protected:
  void OnBind(platform::ScrollRect& s) override;
};

// The emitter's five events by name: "Started", "First", "Any", "Last", "Stop".
class UIParticleActionWatcher : public ActionComponentWatcher<platform::UIParticleEmitter, std::string> {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::UIParticleActionWatcher, "Oskrel.MVVM.Watcher.UIParticleActionWatcher",
              ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<UIParticleActionWatcher>& b);

 protected:
  void OnBind(platform::UIParticleEmitter& e) override;
};

// No control: clips authored on the object send "TriggerEvent" to it.
class AnimationEventWatcher : public ViewWatcher, public INotifyAction {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::AnimationEventWatcher, "Oskrel.MVVM.Watcher.AnimationEventWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<AnimationEventWatcher>& b);
  platform::Delegate<void()> Callback;
  void TriggerEvent() { Notify(Callback); }
};

}  // namespace Oskrel::MVVM::Watcher
