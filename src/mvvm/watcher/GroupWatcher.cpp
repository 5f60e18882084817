#include "mvvm/watcher/GroupWatcher.h"

#include "mvvm/ChildFinder.h"
#include "mvvm/ViewWatcherCollector.h"
#include "platform/ui/ListViewAdapter.h"

namespace Oskrel::MVVM::Watcher {

void GroupWatcher::Describe(platform::TypeBuilder<GroupWatcher>& b) {
  b.DisallowMultiple()
      .Field("GroupType", &GroupWatcher::GroupType)
      .Field("Target", &GroupWatcher::Target)
      .Field("SortType", &GroupWatcher::SortType)
      .Field("SortName", &GroupWatcher::SortName)
      .Field("UseScale", &GroupWatcher::UseScale)
      .Field("IsWatcher", &GroupWatcher::IsWatcher)
      .Field("ViewGroupParams", &GroupWatcher::ViewGroupParams)
      .Field("FinderParams", &GroupWatcher::FinderParams);
}

bool GroupWatcher::IsFinder() const {
  return !platform::IsNull(Target) && dynamic_cast<const Oskrel::ChildFinder*>(Target.get()) != nullptr;
}

bool GroupWatcher::ValidateTarget() const {
  if (platform::IsNull(Target)) return false;
  switch (GroupType) {
    case Watcher::GroupType::ListViewGroup:
      return Target->GetType().IsA(platform::ListViewAdapter::StaticType());
    case Watcher::GroupType::ViewGroup:
      return IsFinder() || dynamic_cast<const ViewWatcher*>(Target.get()) != nullptr ||
             dynamic_cast<const ViewWatcherCollector*>(Target.get()) != nullptr;
  }
  return false;
}

}  // namespace Oskrel::MVVM::Watcher
