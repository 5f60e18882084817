#pragma once
// A virtualised list of items of one template, filled by its data source.

#include <memory>
#include <unordered_set>

#include "platform/ComponentRegistry.h"
#include "platform/ui/ListViewAdapter.h"
#include "uikit/ListDataSource.h"

namespace Oskrel {

class VirtualScrollView : public platform::ListViewAdapter {
  QUOR_OBJECT(Oskrel::VirtualScrollView, "Oskrel.VirtualScrollView", platform::ListViewAdapter)
 public:
  using IDataSource = ListDataSource;
  static void Describe(platform::TypeBuilder<VirtualScrollView>& b) { b.DisallowMultiple(); }

  std::shared_ptr<IDataSource> DataSource;
  size_t SetUpCount() const { return viewsHodlerHashSet_.size(); }

 protected:
  void OnInitialized() override {
    ListViewAdapter::OnInitialized();
    if (DataSource) DataSource->OnInitialized();
  }
  void UpdateViewsHolder(platform::ListViewsHolder& h) override {
    if (SetUpViews::Setup(DataSource, "Oskrel.VirtualScrollView", viewsHodlerHashSet_, h, h.root))
      ScheduleComputeVisibilityTwinPass(false);
  }
  void OnBeforeRecycleOrDisableViewsHolder(platform::ListViewsHolder& h, int newIndex) override {
    ListViewAdapter::OnBeforeRecycleOrDisableViewsHolder(h, newIndex);
    SetUpViews::Remove(DataSource, viewsHodlerHashSet_, h, h.root);
  }

 private:
  std::unordered_set<const platform::ListViewsHolder*> viewsHodlerHashSet_;
};

}  // namespace Oskrel
