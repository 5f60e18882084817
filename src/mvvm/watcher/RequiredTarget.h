#pragma once
// The creation check of watchers whose control is authored on them: without
// a Target the creation handler throws the engine's null-reference error,
// which the runtime logs. A Target that code assigns later still binds.

#include <string>

#include "mvvm/ComponentWatcher.h"
#include "mvvm/INotifyValueChanged.h"
#include "platform/ui/NullReferenceError.h"

namespace Oskrel::MVVM::Watcher {

inline void RequireTarget(const ViewWatcher& w, bool present) {
  if (!present) throw platform::NullReferenceError(std::string(w.GetType().fullName) + ".Target");
}

// A value watcher over a required control of type T.
template <class T>
class ValueComponentWatcher : public ComponentWatcher<T>, public INotifyValueChanged {
 protected:
  void Awake() override {
    ComponentWatcher<T>::Awake();
    RequireTarget(*this, !platform::IsNull(this->Target));
  }
};

}  // namespace Oskrel::MVVM::Watcher
