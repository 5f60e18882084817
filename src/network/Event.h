#pragma once
// A main-thread event: handlers are called in subscription order from a
// snapshot, so a handler may unsubscribe, subscribe or even destroy the owner
// while the event is being raised. Handlers are delegates, so removing one
// made from the same callable (a script function too) finds it.

#include <utility>
#include <vector>

#include "platform/Delegate.h"

namespace Oskrel {

template <class... Args>
class Event {
 public:
  using Handler = platform::Delegate<void(Args...)>;

  void Add(Handler handler) {
    if (handler) handlers_.push_back(std::move(handler));
  }
  // Removes the last subscription equal to `handler`.
  void Remove(const Handler& handler) {
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it)
      if (*it == handler) {
        handlers_.erase(std::next(it).base());
        return;
      }
  }
  void Clear() { handlers_.clear(); }
  bool Empty() const { return handlers_.empty(); }

  // Touches no member after the first call, so the owner may die inside it.
  void Raise(Args... args) const {
    auto snapshot = handlers_;
    for (auto& h : snapshot) h(args...);
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace Oskrel
