#include "mvvm/watcher/GroupWatcher.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(OskrelGroupWatcher) {
  using namespace Oskrel::MVVM::Watcher;
  using platform::lua::Enum;
  Enum<GroupType>("Oskrel.MVVM.Watcher.GroupType")
      .Value("ListViewGroup", GroupType::ListViewGroup)
      .Value("ViewGroup", GroupType::ViewGroup);
  Enum<SortType>("Oskrel.MVVM.Watcher.SortType")
      .Value("None", SortType::None)
      .Value("Asc", SortType::Asc)
      .Value("Desc", SortType::Desc)
      .Value("Custom", SortType::Custom);
  Class<ViewGroupParams>("Oskrel.MVVM.Watcher.ViewGroupParams")
      .Constructor<>()
      .Field("WaitFrameCount", &ViewGroupParams::WaitFrameCount)
      .Field("WaitSetupCount", &ViewGroupParams::WaitSetupCount);
  Class<FinderParams>("Oskrel.MVVM.Watcher.FinderParams")
      .Constructor<>()
      .Field("HideChildren", &FinderParams::HideChildren);
  Class<GroupWatcher>("Oskrel.MVVM.Watcher.GroupWatcher")
      .Field("GroupType", &GroupWatcher::GroupType)
      .Field("Target", &GroupWatcher::Target)
      .Field("SortType", &GroupWatcher::SortType)
      .Field("SortName", &GroupWatcher::SortName)
      .Field("UseScale", &GroupWatcher::UseScale)
      .Field("IsWatcher", &GroupWatcher::IsWatcher)
      .Field("ViewGroupParams", &GroupWatcher::ViewGroupParams)
      .Field("FinderParams", &GroupWatcher::FinderParams)
      .Property("GroupKind", &GroupWatcher::GroupKind)
      .Property("SortKind", &GroupWatcher::SortKind)
      .Property("IsViewGroup", &GroupWatcher::IsViewGroup)
      .Property("IsFinder", &GroupWatcher::IsFinder)
      .Property("IsCustomSort", &GroupWatcher::IsCustomSort);
}
