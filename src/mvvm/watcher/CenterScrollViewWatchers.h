#pragma once
// The picker's watchers: the middle item announced as an action, and a
// pushed index scrolled to.

#include "mvvm/ComponentWatcher.h"
#include "mvvm/INotifyAction.h"
#include "mvvm/INotifyValueChanged.h"
#include "platform/Delegate.h"
#include "uikit/CenterScrollView.h"

namespace Fendo {

class CenterScrollViewActionWatcher : public Oskrel::MVVM::Watcher::ComponentWatcher<CenterScrollView>,
                                      public Oskrel::MVVM::INotifyAction {
  QUOR_OBJECT(Fendo::CenterScrollViewActionWatcher, "Fendo.CenterScrollViewActionWatcher", Oskrel::MVVM::ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<CenterScrollViewActionWatcher>& b) {
    b.DisallowMultiple().Requires<CenterScrollView>();
    DescribeTarget(b);
  }
  platform::Delegate<void(int)> Callback;

 protected:
  void Awake() override {
    if (platform::IsNull(Target)) Target = gameObject()->GetComponent<CenterScrollView>();
    ComponentWatcher::Awake();
  }
  void OnBind(CenterScrollView& picker) override {
    std::weak_ptr<CenterScrollViewActionWatcher> self =
        std::static_pointer_cast<CenterScrollViewActionWatcher>(shared_from_this());
    picker.OnSelect.Add(platform::Delegate<void(int)>([self](int index) {
      if (auto w = self.lock(); w && !w->IsDestroyed()) Notify(w->Callback, index);
    }));
  }
};

// 0-based, as the action watcher reports it, so a reported index can be
// pushed back unchanged.
class CenterScrollViewValueWatcher : public Oskrel::MVVM::Watcher::ComponentWatcher<CenterScrollView>,
                                     public Oskrel::MVVM::INotifyValueChanged {
  QUOR_OBJECT(Fendo::CenterScrollViewValueWatcher, "Fendo.CenterScrollViewValueWatcher", Oskrel::MVVM::ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<CenterScrollViewValueWatcher>& b) {
    b.DisallowMultiple().Requires<CenterScrollView>();
    DescribeTarget(b);
  }
  void OnValueChanged(int index) {
    auto& picker = TargetOrThrow("OnValueChanged");
    if (!picker.IsInitialized()) return;
    picker.SmoothScrollTo(index, 0.5f, 0.5f, 0.5f, {}, {}, false);
  }

 protected:
  void Awake() override {
    if (platform::IsNull(Target)) Target = gameObject()->GetComponent<CenterScrollView>();
    ComponentWatcher::Awake();
  }
};

}  // namespace Fendo
