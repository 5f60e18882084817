#pragma once
// The ordered result of a collection: what a view script walks with
// list.Count and list[0] .. list[Count - 1].

#include <cstddef>
#include <memory>
#include <vector>

#include "mvvm/ViewWatcher.h"

namespace Oskrel::MVVM {

class ViewWatcherList {
 public:
  size_t Count() const { return items_.size(); }
  // Null outside 0 .. Count - 1.
  std::shared_ptr<ViewWatcher> At(long long index) const {
    if (index < 0 || static_cast<size_t>(index) >= items_.size()) return nullptr;
    return items_[static_cast<size_t>(index)];
  }
  const std::vector<std::shared_ptr<ViewWatcher>>& Items() const { return items_; }
  void Add(std::shared_ptr<ViewWatcher> w) { items_.push_back(std::move(w)); }

 private:
  std::vector<std::shared_ptr<ViewWatcher>> items_;
};

}  // namespace Oskrel::MVVM
