#pragma once
// Action watchers over the pointer on their own object: pressed, released,
// entered, left (with the screen position), and a run of quick clicks.

#include "mvvm/INotifyAction.h"
#include "mvvm/ViewWatcher.h"
#include "platform/Delegate.h"
#include "platform/ui/EventSystem.h"

namespace Oskrel::MVVM::Watcher {

class PointerDownWatcher : public ViewWatcher, public INotifyAction, public platform::IPointerDownHandler {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::PointerDownWatcher, "Oskrel.MVVM.Watcher.PointerDownWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<PointerDownWatcher>& b) { b.DisallowMultiple(); }
  platform::Delegate<void()> Callback;
  void OnPointerDown(platform::PointerEventData&) override { Notify(Callback); }
};

class PointerUpWatcher : public ViewWatcher, public INotifyAction, public platform::IPointerUpHandler {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::PointerUpWatcher, "Oskrel.MVVM.Watcher.PointerUpWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<PointerUpWatcher>& b) { b.DisallowMultiple(); }
  platform::Delegate<void()> Callback;
  void OnPointerUp(platform::PointerEventData&) override { Notify(Callback); }
};

class PointerEnterWatcher : public ViewWatcher, public INotifyAction, public platform::IPointerEnterHandler {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::PointerEnterWatcher, "Oskrel.MVVM.Watcher.PointerEnterWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<PointerEnterWatcher>& b) { b.DisallowMultiple(); }
  platform::Delegate<void()> Callback;
  void OnPointerEnter(platform::PointerEventData&) override { Notify(Callback); }
};

// Called with the pointer's screen position.
class PointerExitWatcher : public ViewWatcher, public INotifyAction, public platform::IPointerExitHandler {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::PointerExitWatcher, "Oskrel.MVVM.Watcher.PointerExitWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<PointerExitWatcher>& b) { b.DisallowMultiple(); }
  platform::Delegate<void(float, float)> Callback;
  void OnPointerExit(platform::PointerEventData& e) override { Notify(Callback, e.position.x, e.position.y); }
};

// Calls Callback when a run of clicks, each less than HoldTime (real
// seconds, from the clicks' press times) after the one before, reaches
// ClickCount. The run is not reset: further quick clicks count past it and
// call nothing until a pause starts a new run. ClickCount 0 never calls.
class MultiClickWatcher : public ViewWatcher, public INotifyAction, public platform::IPointerClickHandler {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::MultiClickWatcher, "Oskrel.MVVM.Watcher.MultiClickWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<MultiClickWatcher>& b) {
    b.DisallowMultiple().Field("HoldTime", &MultiClickWatcher::HoldTime).Field("ClickCount", &MultiClickWatcher::ClickCount);
  }
  platform::Delegate<void()> Callback;
  float HoldTime = 0.5f;
  int ClickCount = 0;

  void OnPointerClick(platform::PointerEventData& e) override {
    int count = e.clickTime - clickTime_ < HoldTime ? clickCount_ + 1 : 1;
    clickCount_ = count;
    clickTime_ = e.clickTime;
    if (count == ClickCount) Notify(Callback);
  }

 private:
  float clickTime_ = 0;
  int clickCount_ = 0;
};

}  // namespace Oskrel::MVVM::Watcher
