#pragma once
// Base of every view watcher: a component on a UI object, bound to one
// control, that a Lua view finds by its key and talks to directly.

#include <string>

#include "platform/ComponentRegistry.h"
#include "platform/MonoBehaviour.h"

namespace Oskrel::MVVM {

class ViewWatcher : public platform::MonoBehaviour {
  QUOR_OBJECT(Oskrel::MVVM::ViewWatcher, "Oskrel.MVVM.ViewWatcher", platform::MonoBehaviour)
 public:
  static constexpr int kNotifyViewChanged = 1;
  static constexpr int kNotifyAction = 2;

  static void Describe(platform::TypeBuilder<ViewWatcher>& b);

  // The binding key; the collector copies it from its bind list.
  std::string Path;
  // Scripts' own flag; the host gives it no meaning.
  bool Static = false;

  // 1 for two-way watchers, 2 for action watchers, 0 otherwise.
  int NotifyType() const;

  void CopyFrom(const platform::Component& original, const platform::CloneMap& map) override;

 protected:
  ViewWatcher() = default;

  // Calls a delegate property when a script assigned one.
  template <class D, class... A>
  static void Notify(const D& delegate, A&&... args) {
    if (delegate) delegate(std::forward<A>(args)...);
  }
};

}  // namespace Oskrel::MVVM
