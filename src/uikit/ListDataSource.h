#pragma once
// What a list asks of its data source (a Lua table in practice): a call
// once the list is initialized, the filling of an item view for its 1-based
// item index (true when the view's size may have changed), and the release
// of a view that was filled.

#include <memory>

#include "platform/RectTransform.h"

namespace Oskrel {

class ListDataSource {
 public:
  virtual ~ListDataSource() = default;
  virtual void OnInitialized() = 0;
  virtual bool SetupNode(const std::shared_ptr<platform::RectTransform>& transform, int index) = 0;
  virtual void RemoveNode(const std::shared_ptr<platform::RectTransform>& transform) = 0;
};

}  // namespace Oskrel
