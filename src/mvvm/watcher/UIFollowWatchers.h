#pragma once
// Value watchers over a follow-target element: the object it follows and
// the camera it measures with.

#include <memory>

#include "mvvm/ComponentWatcher.h"
#include "mvvm/INotifyValueChanged.h"
#include "uikit/UIFollowTarget.h"

namespace Fendo {

class UIFollowTargetWatcher : public Oskrel::MVVM::Watcher::ComponentWatcher<UIFollowTarget>,
                              public Oskrel::MVVM::INotifyValueChanged {
  QUOR_OBJECT(Fendo::UIFollowTargetWatcher, "Fendo.UIFollowTargetWatcher", Oskrel::MVVM::ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<UIFollowTargetWatcher>& b) {
    b.Requires<UIFollowTarget>();
    DescribeTarget(b);
  }
  void OnValueChanged(const std::shared_ptr<platform::Transform>& t) { TargetOrThrow("OnValueChanged").target = t; }
};

class UIFollowCameraWatcher : public Oskrel::MVVM::Watcher::ComponentWatcher<UIFollowTarget>,
                              public Oskrel::MVVM::INotifyValueChanged {
  QUOR_OBJECT(Fendo::UIFollowCameraWatcher, "Fendo.UIFollowCameraWatcher", Oskrel::MVVM::ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<UIFollowCameraWatcher>& b) {
    b.Requires<UIFollowTarget>();
    DescribeTarget(b);
  }
  void OnValueChanged(const std::shared_ptr<platform::Camera>& c) {
    TargetOrThrow("OnValueChanged").mainCameraValue = c;
  }
};

}  // namespace Fendo
