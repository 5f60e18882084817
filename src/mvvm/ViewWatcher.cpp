#include "mvvm/ViewWatcher.h"

#include "mvvm/INotifyAction.h"
#include "mvvm/INotifyViewChanged.h"

namespace Oskrel::MVVM {

void ViewWatcher::Describe(platform::TypeBuilder<ViewWatcher>& b) {
  b.Field("Path", &ViewWatcher::Path).Field("Static", &ViewWatcher::Static);
}

int ViewWatcher::NotifyType() const {
  return (dynamic_cast<const INotifyViewChanged*>(this) ? kNotifyViewChanged : 0) +
         (dynamic_cast<const INotifyAction*>(this) ? kNotifyAction : 0);
}

void ViewWatcher::CopyFrom(const platform::Component& original, const platform::CloneMap& map) {
  MonoBehaviour::CopyFrom(original, map);
  const auto& o = static_cast<const ViewWatcher&>(original);
  Path = o.Path;
  Static = o.Static;
}

}  // namespace Oskrel::MVVM
