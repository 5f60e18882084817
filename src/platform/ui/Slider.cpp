#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransformUtility.h"

namespace platform {

void Slider::Describe(TypeBuilder<Slider>& b) {
  b.Field("m_MinValue", &Slider::min_)
      .Field("m_MaxValue", &Slider::max_)
      .Field("m_WholeNumbers", &Slider::whole_)
      .Field("m_Value", &Slider::value_);
}

float Slider::ClampValue(float v) const {
  // A lower bound above the upper one: the upper one wins, as the engine's clamp does.
  float lo = std::min(min_, max_);
  v = v < lo ? lo : v;
  v = v > max_ ? max_ : v;
  if (whole_) v = std::nearbyint(v);  // default rounding mode: ties to even
  return v;
}

void Slider::Set(float v, bool notify) {
  float c = ClampValue(v);
  if (c == value_) return;
  value_ = c;
  if (notify) onValueChanged_.Invoke(value_);
}

void Slider::SetMinValue(float v) {
  if (v == min_) return;
  min_ = v;
  Set(value_, true);
}
void Slider::SetMaxValue(float v) {
  if (v == max_) return;
  max_ = v;
  Set(value_, true);
}
void Slider::SetWholeNumbers(bool v) {
  if (v == whole_) return;
  whole_ = v;
  Set(value_, true);
}

float Slider::normalizedValue() const {
  if (max_ == min_) return 0;
  return std::clamp((value_ - min_) / (max_ - min_), 0.f, 1.f);
}
void Slider::SetNormalizedValue(float v) { SetValue(min_ + (max_ - min_) * std::clamp(v, 0.f, 1.f)); }

void Slider::DragTo(float v) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetValue(v);
}

void Slider::SetFromPointer(Vector2 screen) {
  auto rt = std::dynamic_pointer_cast<RectTransform>(transform());
  if (!rt) return;
  auto canvas = Canvas::Of(rt.get());
  auto cam = canvas ? canvas->worldCamera() : nullptr;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screen, cam.get(), local)) return;
  Rect r = rt->rect();
  bool horizontal = direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
  float span = horizontal ? r.width : r.height;
  if (span <= 0) return;
  float t = horizontal ? (local.x - r.xMin()) / span : (local.y - r.yMin()) / span;
  if (direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable() && e.button == 0) SetFromPointer(e.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData&) {}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable() && e.button == 0) SetFromPointer(e.position);
}

void Slider::CopyFrom(const Component& original, const CloneMap& map) {
  Selectable::CopyFrom(original, map);
  const auto& o = static_cast<const Slider&>(original);
  value_ = o.value_;
  min_ = o.min_;
  max_ = o.max_;
  whole_ = o.whole_;
  direction_ = o.direction_;
}

}  // namespace platform
