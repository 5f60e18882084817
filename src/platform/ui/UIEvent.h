#pragma once
// Listener list of a control: add, remove, remove-all, invoke in order. A
// throwing listener stops the rest and the exception leaves through the
// setter or user action that raised the event.

#include <cstddef>
#include <vector>

#include "platform/Delegate.h"

namespace platform {

template <class... A>
class UIEvent {
 public:
  using Listener = Delegate<void(A...)>;

  void AddListener(Listener l) { listeners_.Add(std::move(l)); }
  bool RemoveListener(const Listener& l) { return listeners_.Remove(l); }
  void RemoveAllListeners() { listeners_.Clear(); }
  size_t ListenerCount() const { return listeners_.Count(); }
  void Invoke(A... args) {
    ++invocations_;
    listeners_.Invoke(args...);
  }
  // Test view: how many times the control raised the event.
  size_t Invocations() const { return invocations_; }

 private:
  Event<void(A...)> listeners_;
  size_t invocations_ = 0;
};

}  // namespace platform
