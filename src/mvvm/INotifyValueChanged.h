#pragma once

namespace Oskrel::MVVM {

// Carried by watchers that take values through OnValueChanged overloads.
class INotifyValueChanged {
 public:
  virtual ~INotifyValueChanged() = default;
};

}  // namespace Oskrel::MVVM
