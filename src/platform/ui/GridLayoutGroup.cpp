#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/RectTransform.h"

namespace platform {

void GridLayoutGroup::Describe(TypeBuilder<GridLayoutGroup>& b) {
  b.Field("m_CellSize", &GridLayoutGroup::cellSize_).Field("m_Spacing", &GridLayoutGroup::spacing_);
}

std::shared_ptr<RectTransform> GridLayoutGroup::Rect() const {
  return std::dynamic_pointer_cast<RectTransform>(transform());
}

void GridLayoutGroup::SetCellSize(Vector2 v) {
  cellSize_ = v;
  if (auto r = Rect()) LayoutRebuilder::MarkLayoutForRebuild(r);
}
void GridLayoutGroup::SetSpacing(Vector2 v) {
  spacing_ = v;
  if (auto r = Rect()) LayoutRebuilder::MarkLayoutForRebuild(r);
}

int GridLayoutGroup::ColumnCount() const {
  auto r = Rect();
  float width = r ? r->sizeDelta().x : 0;
  float step = cellSize_.x + spacing_.x;
  if (step <= 0) return 1;
  return std::max(1, static_cast<int>(std::floor((width + spacing_.x) / step + 0.001f)));
}

void GridLayoutGroup::SetLayoutHorizontal() { Place(0); }
void GridLayoutGroup::SetLayoutVertical() { Place(1); }

void GridLayoutGroup::Place(int axis) {
  auto r = Rect();
  if (!r) return;
  const int columns = ColumnCount();
  int index = 0;
  for (int i = 0; i < r->childCount(); ++i) {
    auto child = std::dynamic_pointer_cast<RectTransform>(r->GetChild(i));
    if (!child || !child->gameObject() || !child->gameObject()->activeSelf()) continue;
    // Cells hang from the top-left corner, centred on their pivot.
    child->SetAnchorMin({0, 1});
    child->SetAnchorMax({0, 1});
    child->SetPivot({0.5f, 0.5f});
    auto size = child->sizeDelta();
    auto pos = child->anchoredPosition();
    const int col = index % columns, row = index / columns;
    if (axis == 0) {
      size.x = cellSize_.x;
      pos.x = col * (cellSize_.x + spacing_.x) + cellSize_.x / 2;
    } else {
      size.y = cellSize_.y;
      pos.y = -(row * (cellSize_.y + spacing_.y) + cellSize_.y / 2);
    }
    child->SetSizeDelta(size);
    child->SetAnchoredPosition(pos);
    ++index;
  }
}

}  // namespace platform
