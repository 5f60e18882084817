#pragma once
// A virtualised grid of cells, each filled by the data source on its view.

#include <memory>

#include "platform/ComponentRegistry.h"
#include "platform/ui/ListViewAdapter.h"
#include "uikit/SourcedListView.h"

namespace Oskrel {

class BaseCellViewsHolder : public platform::CellViewsHolder {};

class GridListView : public SourcedListView {
  QUOR_OBJECT(Oskrel::GridListView, "Oskrel.GridListView", platform::ListViewAdapter)
 public:
  static void Describe(platform::TypeBuilder<GridListView>& b) { b.DisallowMultiple(); }

 protected:
  std::unique_ptr<platform::ListViewsHolder> CreateViewsHolder(int itemIndex) override {
    return NewViewsHolder<BaseCellViewsHolder>(itemIndex);
  }
  std::shared_ptr<platform::RectTransform> FilledView(platform::ListViewsHolder& h) override {
    return static_cast<BaseCellViewsHolder&>(h).views;
  }
};

}  // namespace Oskrel
