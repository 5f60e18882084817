#pragma once
// A virtualised list of items of one template, filled by its data source.

#include "platform/ComponentRegistry.h"
#include "platform/ui/ListViewAdapter.h"
#include "uikit/SourcedListView.h"

namespace Oskrel {

class VirtualScrollView : public SourcedListView {
  QUOR_OBJECT(Oskrel::VirtualScrollView, "Oskrel.VirtualScrollView", platform::ListViewAdapter)
 public:
  static void Describe(platform::TypeBuilder<VirtualScrollView>& b) { b.DisallowMultiple(); }
};

}  // namespace Oskrel
