#pragma once
// A descriptor for the scripts: how a repeated group of item views is built
// (a virtualised list view, or a plain set of children) and sorted. The host
// gives it no behaviour; the scripts read and write every field.

#include <memory>
#include <string>

#include "mvvm/ViewWatcher.h"
#include "platform/ComponentRegistry.h"

namespace Oskrel::MVVM::Watcher {

enum class GroupType { ListViewGroup = 0, ViewGroup = 1 };
enum class SortType { None = 0, Asc = 1, Desc = 2, Custom = 3 };

struct ViewGroupParams {
  int WaitFrameCount = 1;
  int WaitSetupCount = 1;

  static void DescribeRecord(platform::RecordBuilder<ViewGroupParams>& b) {
    b.Field("WaitFrameCount", &ViewGroupParams::WaitFrameCount)
        .Field("WaitSetupCount", &ViewGroupParams::WaitSetupCount);
  }
};

struct FinderParams {
  bool HideChildren = false;

  static void DescribeRecord(platform::RecordBuilder<FinderParams>& b) {
    b.Field("HideChildren", &FinderParams::HideChildren);
  }
};

class GroupWatcher : public ViewWatcher {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::GroupWatcher, "Oskrel.MVVM.Watcher.GroupWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<GroupWatcher>& b);

  Watcher::GroupType GroupType = Watcher::GroupType::ListViewGroup;
  // The component holding the items: a list view, or a child finder, a
  // watcher or a collector.
  std::shared_ptr<platform::Component> Target;
  Watcher::SortType SortType = Watcher::SortType::None;
  std::string SortName;
  bool UseScale = true;
  bool IsWatcher = false;
  std::shared_ptr<Watcher::ViewGroupParams> ViewGroupParams = std::make_shared<Watcher::ViewGroupParams>();
  std::shared_ptr<Watcher::FinderParams> FinderParams = std::make_shared<Watcher::FinderParams>();

  int GroupKind() const { return static_cast<int>(GroupType); }
  int SortKind() const { return static_cast<int>(SortType); }
  bool IsViewGroup() const { return GroupType == Watcher::GroupType::ViewGroup; }
  bool IsFinder() const;
  bool IsCustomSort() const { return SortType == Watcher::SortType::Custom; }

  // Authoring: whether Target suits GroupType. A list view is told by its
  // registered type (the platform's list-view adapter or a kind of it).
  bool ValidateTarget() const;
};

}  // namespace Oskrel::MVVM::Watcher
