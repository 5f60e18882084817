#pragma once
// What a list asks of its data source (a Lua table in practice): a call
// once the list is initialized, the filling of an item view for its 1-based
// item index (true when the view's size may have changed), and the release
// of a view that was filled.

#include <memory>
#include <string>
#include <unordered_set>

#include "platform/RectTransform.h"
#include "platform/ui/ListViewAdapter.h"
#include "platform/ui/NullReferenceError.h"

namespace Oskrel {

class ListDataSource {
 public:
  virtual ~ListDataSource() = default;
  virtual void OnInitialized() = 0;
  virtual bool SetupNode(const std::shared_ptr<platform::RectTransform>& transform, int index) = 0;
  virtual void RemoveNode(const std::shared_ptr<platform::RectTransform>& transform) = 0;
};

// The views a list has set up, so each fill is released at most once.
class SetUpViews {
 public:
  // Fills the view through the source; the holder joins the set only
  // when the fill returned (a throwing fill leaves it out).
  static bool Setup(const std::shared_ptr<ListDataSource>& source, const std::string& owner,
                    std::unordered_set<const platform::ListViewsHolder*>& set, platform::ListViewsHolder& h,
                    const std::shared_ptr<platform::RectTransform>& view) {
    if (!source) throw platform::NullReferenceError(owner + ".DataSource");
    const bool changed = source->SetupNode(view, h.ItemIndex + 1);
    set.insert(&h);
    return changed;
  }
  static void Remove(const std::shared_ptr<ListDataSource>& source,
                     std::unordered_set<const platform::ListViewsHolder*>& set, platform::ListViewsHolder& h,
                     const std::shared_ptr<platform::RectTransform>& view) {
    if (set.erase(&h) == 0 || !source) return;
    source->RemoveNode(view);
  }
};

}  // namespace Oskrel
