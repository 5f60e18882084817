#pragma once
// A multicast event whose handler list may be changed from any thread while
// the main thread raises it. Add and Remove swap in a new list with a
// compare-and-swap loop, so a concurrent subscription is never lost; a raise
// takes one snapshot and calls it, so handlers added during a raise run
// from the next raise on.

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Delegate.h"

namespace platform {

template <class Sig>
class SharedEvent;

template <class... A>
class SharedEvent<void(A...)> {
 public:
  using Handler = Delegate<void(A...)>;
  using List = std::vector<Handler>;

  void Add(Handler h) {
    if (!h) return;
    auto cur = list_.load();
    for (;;) {
      auto next = std::make_shared<List>(cur ? *cur : List{});
      next->push_back(h);
      if (list_.compare_exchange_weak(cur, std::shared_ptr<const List>(std::move(next)))) return;
    }
  }
  // Drops the last subscription equal to h.
  bool Remove(const Handler& h) {
    auto cur = list_.load();
    for (;;) {
      if (!cur) return false;
      auto next = std::make_shared<List>(*cur);
      bool found = false;
      for (size_t i = next->size(); i-- > 0;) {
        if ((*next)[i] == h) {
          next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
          found = true;
          break;
        }
      }
      if (!found) return false;
      std::shared_ptr<const List> put = next->empty() ? nullptr : std::shared_ptr<const List>(std::move(next));
      if (list_.compare_exchange_weak(cur, put)) return true;
    }
  }
  size_t Count() const {
    auto s = list_.load();
    return s ? s->size() : 0;
  }
  bool HasHandlers() const { return Count() != 0; }

  void Invoke(A... args) const {
    auto s = list_.load();
    if (!s) return;
    for (const Handler& h : *s) h(args...);
  }
  void operator()(A... args) const { Invoke(args...); }

 private:
  std::atomic<std::shared_ptr<const List>> list_;
};

}  // namespace platform
