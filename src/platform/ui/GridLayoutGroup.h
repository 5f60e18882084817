#pragma once
// Places the children of its rectangle in a grid of equal cells, left to
// right, then top to bottom, as many columns as fit the rectangle's width
// (at least one). Headless layout runs on the layout rebuild.

#include <memory>

#include "platform/Behaviour.h"
#include "platform/ComponentRegistry.h"
#include "platform/Math.h"
#include "platform/ui/Layout.h"

namespace platform {

class RectTransform;

class GridLayoutGroup : public Behaviour, public ILayoutController {
  QUOR_OBJECT(platform::GridLayoutGroup, "Engine.UI.GridLayoutGroup", Behaviour)
 public:
  static void Describe(TypeBuilder<GridLayoutGroup>& b);

  Vector2 cellSize() const { return cellSize_; }
  void SetCellSize(Vector2 v);
  Vector2 spacing() const { return spacing_; }
  void SetSpacing(Vector2 v);
  // Columns the rectangle's width holds.
  int ColumnCount() const;

  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 private:
  std::shared_ptr<RectTransform> Rect() const;
  void Place(int axis);

  Vector2 cellSize_{100, 100};
  Vector2 spacing_{0, 0};
};

}  // namespace platform
