#pragma once
// Action watcher over a virtualised list view's scroll position (0 top, 1
// bottom). Its Target is any component and must be a list view: anything
// else fails at creation with the invalid-cast error, a missing one with
// the null-reference error. The one action watcher that unsubscribes: its
// listener leaves the list it bound to when the watcher is destroyed.

#include <memory>

#include "mvvm/INotifyAction.h"
#include "mvvm/ViewWatcher.h"
#include "platform/Delegate.h"
#include "platform/ui/ListViewAdapter.h"

namespace Oskrel::MVVM::Watcher {

class ListScrollActionWatcher : public ViewWatcher, public INotifyAction {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::ListScrollActionWatcher, "Oskrel.MVVM.Watcher.ListScrollActionWatcher",
              ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<ListScrollActionWatcher>& b);

  std::shared_ptr<platform::Component> Target;
  platform::Delegate<void(double)> Callback;

  // The authoring check: Target is a list view.
  bool ValidateTarget() const;
  // The seam code-built views use; binds at once when the watcher is awake
  // and has not bound yet.
  void SetTarget(std::shared_ptr<platform::Component> target);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Bind();
  std::weak_ptr<platform::ListViewAdapter> bound_;
  platform::Delegate<void(double)> listener_;
};

}  // namespace Oskrel::MVVM::Watcher
