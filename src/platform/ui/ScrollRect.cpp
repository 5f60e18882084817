#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/RectTransform.h"

namespace platform {

Vector2 ScrollRect::ViewSize() const {
  if (viewport) return viewport->rect().size();
  auto own = std::dynamic_pointer_cast<RectTransform>(transform());
  return own ? own->rect().size() : Vector2(0);
}

float ScrollRect::Hidden(int axis) const {
  if (!content) return 0;
  return std::max(0.0f, content->rect().size()[axis] - ViewSize()[axis]);
}

float ScrollRect::Normalized(int axis) const {
  const float hidden = Hidden(axis);
  if (hidden <= 0) return 0;
  const float pos = content->anchoredPosition()[axis];
  // Horizontal content moves left to show its right part; vertical content
  // moves up to show its bottom part.
  return axis == 0 ? -pos / hidden : 1 - pos / hidden;
}

void ScrollRect::SetNormalized(int axis, float v) {
  if (!content) return;
  const float hidden = Hidden(axis);
  Vector2 pos = content->anchoredPosition();
  const float target = hidden <= 0 ? 0.0f : axis == 0 ? -v * hidden : (1 - v) * hidden;
  if (pos[axis] == target) return;
  pos[axis] = target;
  content->SetAnchoredPosition(pos);
  onValueChanged_.Invoke(normalizedPosition());
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
  SetNormalized(0, v.x);
  SetNormalized(1, v.y);
}

}  // namespace platform
