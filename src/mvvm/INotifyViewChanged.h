#pragma once

namespace Oskrel::MVVM {

// Carried by two-way watchers: user edits come back through OnViewChanged.
class INotifyViewChanged {
 public:
  virtual ~INotifyViewChanged() = default;
};

}  // namespace Oskrel::MVVM
