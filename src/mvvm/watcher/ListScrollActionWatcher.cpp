#include "mvvm/watcher/ListScrollActionWatcher.h"

#include <string>

#include "core/utils/Errors.h"
#include "mvvm/watcher/EventWatcher.h"

namespace Oskrel::MVVM::Watcher {

void ListScrollActionWatcher::Describe(platform::TypeBuilder<ListScrollActionWatcher>& b) {
  b.DisallowMultiple().Field("Target", &ListScrollActionWatcher::Target);
}

bool ListScrollActionWatcher::ValidateTarget() const {
  return !platform::IsNull(Target) && dynamic_cast<const platform::ListViewAdapter*>(Target.get()) != nullptr;
}

void ListScrollActionWatcher::SetTarget(std::shared_ptr<platform::Component> target) {
  Target = std::move(target);
  if (HasAwoken() && !listener_) Bind();
}

void ListScrollActionWatcher::Awake() { Bind(); }

void ListScrollActionWatcher::Bind() {
  RequireTarget(*this, !platform::IsNull(Target));
  auto list = std::dynamic_pointer_cast<platform::ListViewAdapter>(Target);
  if (!list)
    throw Quor::InvalidCastError("Specified cast is not valid: " + std::string(Target->GetType().fullName) +
                                 " is not a list view (" + std::string(GetType().fullName) + ".Target)");
  listener_ = platform::Delegate<void(double)>(
      WhileAlive(*this, [](ListScrollActionWatcher& w, double position) { Notify(w.Callback, position); }));
  list->ScrollPositionChanged.Add(listener_);
  bound_ = list;
}

void ListScrollActionWatcher::OnDestroy() {
  if (auto list = bound_.lock(); list && listener_) list->ScrollPositionChanged.Remove(listener_);
  bound_.reset();
  ViewWatcher::OnDestroy();
}

}  // namespace Oskrel::MVVM::Watcher
