#pragma once
// The sorting order of a rich-text mesh drawn in the world (the text's
// world mode): a small component beside the text whose `order` the world
// renderer draws with.

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

namespace platform {

class RichMeshSortingOrder : public Component {
  QUOR_OBJECT(platform::RichMeshSortingOrder, "RichMesh.RichMeshSortingOrder", Component)
 public:
  static void Describe(TypeBuilder<RichMeshSortingOrder>& b) { b.Field("order", &RichMeshSortingOrder::order); }
  int order = 0;
};

}  // namespace platform
