#pragma once
// What the virtualised lists filled by a data source share: the source, its
// call once the list is initialized, and the views it filled, so that each
// fill is released at most once.

#include <memory>
#include <string>
#include <unordered_set>

#include "platform/RectTransform.h"
#include "platform/ui/ListViewAdapter.h"
#include "platform/ui/NullReferenceError.h"
#include "uikit/ListDataSource.h"

namespace Oskrel {

// Not a type of its own for scripts or templates: each list names
// platform::ListViewAdapter as its engine base.
class SourcedListView : public platform::ListViewAdapter {
 public:
  using IDataSource = ListDataSource;

  std::shared_ptr<IDataSource> DataSource;
  // Views filled and not yet released.
  size_t SetUpCount() const { return viewsHodlerHashSet_.size(); }

 protected:
  void OnInitialized() override {
    ListViewAdapter::OnInitialized();
    if (DataSource) DataSource->OnInitialized();
  }
  // A holder of kind H over a new item instance, its views collected.
  template <class H>
  std::unique_ptr<platform::ListViewsHolder> NewViewsHolder(int itemIndex) {
    auto h = std::make_unique<H>();
    h->Init(NewItemInstance(), itemIndex);
    h->CollectViews();
    return h;
  }
  // The view the source fills for a holder.
  virtual std::shared_ptr<platform::RectTransform> FilledView(platform::ListViewsHolder& h) { return h.root; }
  // Fills the holder's view through the source (true when its size may have
  // changed); the holder counts as set up only when the fill returned, so a
  // throwing fill is not released later.
  bool SetUpView(platform::ListViewsHolder& h) {
    if (!DataSource) throw platform::NullReferenceError(std::string(GetType().fullName) + ".DataSource");
    const bool changed = DataSource->SetupNode(FilledView(h), h.ItemIndex + 1);
    viewsHodlerHashSet_.insert(&h);
    return changed;
  }
  void UpdateViewsHolder(platform::ListViewsHolder& h) override {
    if (SetUpView(h)) ScheduleComputeVisibilityTwinPass(false);
  }
  void OnBeforeRecycleOrDisableViewsHolder(platform::ListViewsHolder& h, int newIndex) override {
    ListViewAdapter::OnBeforeRecycleOrDisableViewsHolder(h, newIndex);
    if (viewsHodlerHashSet_.erase(&h) == 0 || !DataSource) return;
    DataSource->RemoveNode(FilledView(h));
  }

 private:
  std::unordered_set<const platform::ListViewsHolder*> viewsHodlerHashSet_;
};

}  // namespace Oskrel
