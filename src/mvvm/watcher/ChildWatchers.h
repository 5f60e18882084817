#pragma once
// Value watchers over the own object's direct children: the one named by a
// text, those named in a list, or the first n (cloning child 0 for more).

#include <string>
#include <vector>

#include "mvvm/INotifyValueChanged.h"
#include "mvvm/ViewWatcher.h"

namespace Oskrel::MVVM::Watcher {

class ChildActiveWatcher : public ViewWatcher, public INotifyValueChanged {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::ChildActiveWatcher, "Oskrel.MVVM.Watcher.ChildActiveWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<ChildActiveWatcher>& b) { b.DisallowMultiple(); }
  // Each child active exactly when its name equals the text; null hides all.
  void OnValueChanged(const char* name);
};

class ChildGroupActiveWatcher : public ViewWatcher, public INotifyValueChanged {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::ChildGroupActiveWatcher, "Oskrel.MVVM.Watcher.ChildGroupActiveWatcher",
              ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<ChildGroupActiveWatcher>& b) { b.DisallowMultiple(); }
  void OnValueChanged(const char* name);
  // Each child active exactly when its name is in the list.
  void OnValueChanged(const std::vector<std::string>& names);
};

class ChildCountWatcher : public ViewWatcher, public INotifyValueChanged {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::ChildCountWatcher, "Oskrel.MVVM.Watcher.ChildCountWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<ChildCountWatcher>& b) { b.DisallowMultiple(); }
  // Children 0..n-1 shown, copies of child 0 added as needed, the rest
  // hidden; copies are kept for later.
  void OnValueChanged(int n);
};

}  // namespace Oskrel::MVVM::Watcher
