#pragma once
// The two shapes of watchers that pass a control's events to Lua:
// - action watchers call Callback with the event's arguments;
// - two-way watchers set the control through its own setter and call
//   OnViewChanged with every value the control reports, the code-made
//   changes included (the echo scripts must tolerate).
// Both require their Target at creation and subscribe once when it binds;
// a destroyed watcher's listener stays on the control and does nothing.

#include <memory>

#include "mvvm/ComponentWatcher.h"
#include "mvvm/INotifyAction.h"
#include "mvvm/INotifyValueChanged.h"
#include "mvvm/INotifyViewChanged.h"
#include "mvvm/watcher/RequiredTarget.h"
#include "platform/Delegate.h"

namespace Oskrel::MVVM::Watcher {

// A handler for a control's event that reaches `w` while it lives.
template <class W, class F>
auto WhileAlive(W& w, F&& f) {
  std::weak_ptr<W> self = std::static_pointer_cast<W>(w.shared_from_this());
  return [self, f = std::forward<F>(f)](auto&&... args) {
    auto live = self.lock();
    if (live && !live->IsDestroyed()) f(*live, std::forward<decltype(args)>(args)...);
  };
}

template <class T, class... A>
class ActionComponentWatcher : public ComponentWatcher<T>, public INotifyAction {
 public:
  platform::Delegate<void(A...)> Callback;

 protected:
  void Awake() override {
    ComponentWatcher<T>::Awake();
    RequireTarget(*this, !platform::IsNull(this->Target));
  }
  // Calls Callback with the arguments, when a script set one.
  void Raise(A... args) { ViewWatcher::Notify(Callback, args...); }
  // The listener that forwards an event with exactly Callback's arguments.
  auto Forward() {
    return WhileAlive(*this, [](ActionComponentWatcher& w, A... args) { w.Raise(args...); });
  }
};

template <class T, class V>
class TwoWayComponentWatcher : public ComponentWatcher<T>,
                               public INotifyValueChanged,
                               public INotifyViewChanged {
 public:
  platform::Delegate<void(V)> OnViewChanged;

 protected:
  void Awake() override {
    ComponentWatcher<T>::Awake();
    RequireTarget(*this, !platform::IsNull(this->Target));
  }
  auto Echo() {
    return WhileAlive(*this, [](TwoWayComponentWatcher& w, V v) { ViewWatcher::Notify(w.OnViewChanged, v); });
  }
};

}  // namespace Oskrel::MVVM::Watcher
