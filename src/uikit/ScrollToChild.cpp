#include "uikit/ScrollToChild.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UITweenShortcuts.h"

namespace Oskrel {

namespace {

// The rectangle's extent along an axis in the view's local space, from its
// four world corners.
void SpanIn(const platform::Transform& view, const platform::RectTransform& r, int axis, float& lo, float& hi) {
  auto corners = r.GetWorldCorners();
  lo = INFINITY;
  hi = -INFINITY;
  for (const auto& c : corners) {
    auto p = view.InverseTransformPoint(c);
    float v = axis == 0 ? p.x : p.y;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
}

}  // namespace

void ScrollToChild::Describe(platform::TypeBuilder<ScrollToChild>& b) {
  b.DisallowMultiple().Requires<platform::ScrollRect>();
  b.Field("ScrollRect", &ScrollToChild::ScrollRect)
      .Field("Duration", &ScrollToChild::Duration)
      .Field("ignoreTimeScale", &ScrollToChild::ignoreTimeScale);
}

void ScrollToChild::Awake() {
  if (platform::IsNull(ScrollRect)) ScrollRect = gameObject()->GetComponent<platform::ScrollRect>();
}

void ScrollToChild::OnDestroy() {
  for (auto* t : {&horizontalTweener_, &verticalTweener_}) {
    if (*t) (*t)->Kill();
    t->reset();
  }
}

void ScrollToChild::SetChild(std::shared_ptr<platform::RectTransform> child) {
  child_ = std::move(child);
  if (!platform::IsNull(child_)) ScrollToCenter(child_);
}

void ScrollToChild::ScrollToCenter(const std::shared_ptr<platform::RectTransform>& child) {
  if (platform::IsNull(ScrollRect) || platform::IsNull(child)) return;
  if (ScrollRect->horizontal) ScrollAxis(*child, 0);
  if (ScrollRect->vertical) ScrollAxis(*child, 1);
}

void ScrollToChild::ScrollAxis(const platform::RectTransform& child, int axis) {
  std::shared_ptr<platform::RectTransform> view = ScrollRect->viewport;
  if (platform::IsNull(view)) view = std::dynamic_pointer_cast<platform::RectTransform>(ScrollRect->transform());
  if (platform::IsNull(view)) return;
  float childLo, childHi;
  SpanIn(*view, child, axis, childLo, childHi);
  const auto viewRect = view->rect();
  const float viewCentre = axis == 0 ? viewRect.center().x : viewRect.center().y;
  const float viewSize = axis == 0 ? viewRect.width : viewRect.height;
  const float d = viewCentre - (childLo + childHi) / 2;
  float contentSize = 0;
  if (!platform::IsNull(ScrollRect->content)) {
    float lo, hi;
    SpanIn(*view, *ScrollRect->content, axis, lo, hi);
    contentSize = hi - lo;
  }
  // Content that fits the view (or none) does not scroll on this axis:
  // dividing by its zero or negative overhang would give NaN or a jump.
  const float overhang = contentSize - viewSize;
  if (!(overhang > 0)) return;
  const float n = d / overhang;
  const float current = axis == 0 ? ScrollRect->horizontalNormalizedPosition() : ScrollRect->verticalNormalizedPosition();
  const float target = std::clamp(current - n, 0.0f, 1.0f);
  auto& tween = axis == 0 ? horizontalTweener_ : verticalTweener_;
  if (tween) tween->Kill();
  tween = axis == 0 ? platform::DOHorizontalNormalizedPos(ScrollRect, target, Duration)
                    : platform::DOVerticalNormalizedPos(ScrollRect, target, Duration);
  if (tween) tween->SetUpdate(ignoreTimeScale);
}

}  // namespace Oskrel
