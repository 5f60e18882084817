#pragma once

namespace Oskrel::MVVM {

// Carried by action watchers: control events go out through Callback.
class INotifyAction {
 public:
  virtual ~INotifyAction() = default;
};

}  // namespace Oskrel::MVVM
