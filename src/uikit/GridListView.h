#pragma once
// A virtualised grid of cells, each filled by the data source on its view.

#include <memory>
#include <unordered_set>

#include "platform/ComponentRegistry.h"
#include "platform/ui/ListViewAdapter.h"
#include "uikit/ListDataSource.h"

namespace Oskrel {

class BaseCellViewsHolder : public platform::CellViewsHolder {};

class GridListView : public platform::ListViewAdapter {
  QUOR_OBJECT(Oskrel::GridListView, "Oskrel.GridListView", platform::ListViewAdapter)
 public:
  using IDataSource = ListDataSource;
  static void Describe(platform::TypeBuilder<GridListView>& b) { b.DisallowMultiple(); }

  std::shared_ptr<IDataSource> DataSource;
  size_t SetUpCount() const { return viewsHodlerHashSet_.size(); }

 protected:
  void OnInitialized() override {
    ListViewAdapter::OnInitialized();
    if (DataSource) DataSource->OnInitialized();
  }
  std::unique_ptr<platform::ListViewsHolder> CreateViewsHolder(int itemIndex) override {
    auto h = std::make_unique<BaseCellViewsHolder>();
    h->Init(NewItemInstance(), itemIndex);
    h->CollectViews();
    return h;
  }
  void UpdateViewsHolder(platform::ListViewsHolder& h) override {
    auto& cell = static_cast<BaseCellViewsHolder&>(h);
    if (SetUpViews::Setup(DataSource, "Oskrel.GridListView", viewsHodlerHashSet_, h, cell.views))
      ScheduleComputeVisibilityTwinPass(false);
  }
  void OnBeforeRecycleOrDisableViewsHolder(platform::ListViewsHolder& h, int newIndex) override {
    ListViewAdapter::OnBeforeRecycleOrDisableViewsHolder(h, newIndex);
    SetUpViews::Remove(DataSource, viewsHodlerHashSet_, h, static_cast<BaseCellViewsHolder&>(h).views);
  }

 private:
  std::unordered_set<const platform::ListViewsHolder*> viewsHodlerHashSet_;
};

}  // namespace Oskrel
