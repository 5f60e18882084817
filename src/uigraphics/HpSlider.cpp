#include "uigraphics/HpSlider.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "platform/ui/RectTransformUtility.h"

using namespace platform;

namespace {
bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8);
}
float InverseLerp(float a, float b, float v) { return a != b ? std::clamp((v - a) / (b - a), 0.f, 1.f) : 0.f; }

// The container of a part: its parent's rectangle, unless the part is the
// slider itself.
void Cache(const HpSlider& self, std::shared_ptr<RectTransform>& rect, std::shared_ptr<Transform>& transform,
           std::shared_ptr<RectTransform>& container, std::shared_ptr<Image>* image) {
  if (!IsNull(rect) && rect != self.transform()) {
    transform = rect;
    if (image) *image = rect->GetComponent<Image>();
    container = std::dynamic_pointer_cast<RectTransform>(rect->parent());
  } else {
    rect = nullptr;
    transform = nullptr;
    container = nullptr;
    if (image) *image = nullptr;
  }
}

float& On(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

Vector2 Swapped(Vector2 v) { return {v.y, v.x}; }
Vector2 Mirrored(Vector2 v, int axis) {
  On(v, axis) = 1 - At(v, axis);
  return v;
}

// The rectangle and everything below it, mirrored along one axis.
void FlipOnAxis(RectTransform& rt, int axis) {
  Vector2 min = rt.anchorMin(), max = rt.anchorMax(), pos = rt.anchoredPosition();
  Vector2 newMin = min, newMax = max;
  On(newMin, axis) = 1 - At(max, axis);
  On(newMax, axis) = 1 - At(min, axis);
  On(pos, axis) = -At(pos, axis);
  rt.SetPivot(Mirrored(rt.pivot(), axis));
  rt.SetAnchorMin(newMin);
  rt.SetAnchorMax(newMax);
  rt.SetAnchoredPosition(pos);
  for (Transform* c : rt.Children())
    if (auto* r = dynamic_cast<RectTransform*>(c)) FlipOnAxis(*r, axis);
}

// Horizontal and vertical exchanged, for the rectangle and everything below.
void FlipAxes(RectTransform& rt) {
  rt.SetPivot(Swapped(rt.pivot()));
  rt.SetSizeDelta(Swapped(rt.sizeDelta()));
  rt.SetAnchoredPosition(Swapped(rt.anchoredPosition()));
  rt.SetAnchorMin(Swapped(rt.anchorMin()));
  rt.SetAnchorMax(Swapped(rt.anchorMax()));
  for (Transform* c : rt.Children())
    if (auto* r = dynamic_cast<RectTransform*>(c)) FlipAxes(*r);
}
}  // namespace

void HpSlider::Describe(TypeBuilder<HpSlider>& b) {
  b.Field("m_FillRect", &HpSlider::m_FillRect)
      .Field("m_EffectFillRect", &HpSlider::m_EffectFillRect)
      .Field("m_HandleRect", &HpSlider::m_HandleRect)
      .Field("m_Direction", &HpSlider::m_Direction)
      .Field("m_MinValue", &HpSlider::m_MinValue)
      .Field("m_MaxValue", &HpSlider::m_MaxValue)
      .Field("m_WholeNumbers", &HpSlider::m_WholeNumbers)
      .Field("m_Value", &HpSlider::m_Value)
      .Field("m_Duration", &HpSlider::m_Duration)
      .Field("m_EaseType", &HpSlider::m_EaseType)
      .Field("m_IsSpeedBased", &HpSlider::m_IsSpeedBased);
}

void HpSlider::SetFillRect(std::shared_ptr<RectTransform> r) {
  m_FillRect = std::move(r);
  UpdateCachedReferences();
  UpdateVisuals();
}
void HpSlider::SetEffectFillRect(std::shared_ptr<RectTransform> r) {
  m_EffectFillRect = std::move(r);
  UpdateCachedReferences();
  UpdateVisuals();
}
void HpSlider::SetHandleRect(std::shared_ptr<RectTransform> r) {
  m_HandleRect = std::move(r);
  UpdateCachedReferences();
  UpdateVisuals();
}

void HpSlider::SetDirection(Direction d) {
  if (d == m_Direction) return;
  m_Direction = d;
  UpdateVisuals();
}

void HpSlider::SetDirection(Direction d, bool includeRectLayouts) {
  Axis oldAxis = axis();
  bool oldReverse = reverseValue();
  SetDirection(d);
  if (!includeRectLayouts) return;
  auto rt = std::dynamic_pointer_cast<RectTransform>(transform());
  if (IsNull(rt)) return;
  // The layout turns with the direction.
  if (axis() != oldAxis) FlipAxes(*rt);
  if (reverseValue() != oldReverse) FlipOnAxis(*rt, static_cast<int>(axis()));
}

void HpSlider::SetMinValue(float v) {
  if (Approximately(m_MinValue, v)) return;
  m_MinValue = v;
  Set(m_Value, false);
  UpdateVisuals();
}

void HpSlider::SetMaxValue(float v) {
  if (Approximately(m_MaxValue, v)) return;
  m_MaxValue = v;
  Set(m_Value, false);
  UpdateVisuals();
}

void HpSlider::SetWholeNumbers(bool v) {
  if (v == m_WholeNumbers) return;
  m_WholeNumbers = v;
  Set(m_Value, false);
  UpdateVisuals();
}

float HpSlider::value() const { return m_WholeNumbers ? std::nearbyint(m_Value) : m_Value; }

float HpSlider::normalizedValue() const {
  if (Approximately(m_MinValue, m_MaxValue)) return 0;
  return InverseLerp(m_MinValue, m_MaxValue, value());
}

void HpSlider::SetNormalizedValue(float v) {
  v = std::clamp(v, 0.f, 1.f);
  SetValue(m_MinValue + (m_MaxValue - m_MinValue) * v);
}

float HpSlider::ClampValue(float input) const {
  float v = std::clamp(input, std::min(m_MinValue, m_MaxValue), std::max(m_MinValue, m_MaxValue));
  if (m_WholeNumbers) v = std::nearbyint(v);  // ties to even
  return v;
}

void HpSlider::Set(float input, bool sendCallback) {
  float num = ClampValue(input);
  if (m_Value == num) return;
  m_Value = num;
  UpdateVisuals();
  if (sendCallback) m_OnValueChanged.Invoke(num);
}

void HpSlider::UpdateCachedReferences() {
  Cache(*this, m_FillRect, m_FillTransform, m_FillContainerRect, &m_FillImage);
  Cache(*this, m_EffectFillRect, m_EffectFillTransform, m_EffectFillContainerRect, &m_EffectFillImage);
  Cache(*this, m_HandleRect, m_HandleTransform, m_HandleContainerRect, nullptr);
}

void HpSlider::UpdateVisuals() {
  m_Tracker.Clear();
  m_DelayedTracker.Clear();
  const int ax = static_cast<int>(axis());
  const bool reversed = reverseValue();
  const float f = normalizedValue();

  if (!IsNull(m_EffectFillContainerRect) && !IsNull(m_EffectFillRect)) {
    auto rect = m_EffectFillRect;
    Tweens::Kill(rect, false);
    m_DelayedTracker.Add(this, rect, kDrivenAnchors);
    Vector2 anchorMin{0, 0}, anchorMax{1, 1};
    std::function<float()> get;
    std::function<void(const float&)> set;
    std::weak_ptr<RectTransform> weak = rect;
    if (!IsNull(m_EffectFillImage) && m_EffectFillImage->type() == Image::Type::Filled) {
      // A filled image spans its rectangle; the tween moves the fill amount.
      std::weak_ptr<Image> img = m_EffectFillImage;
      get = [img] {
        auto i = img.lock();
        return i ? i->fillAmount() : 0.f;
      };
      set = [img](const float& x) {
        if (auto i = img.lock(); !IsNull(i)) i->SetFillAmount(x);
      };
    } else if (reversed) {
      On(anchorMin, ax) = At(rect->anchorMin(), ax);
      get = [weak, ax] {
        auto r = weak.lock();
        if (!r) return 0.f;
        return 1 - At(r->anchorMin(), ax);
      };
      set = [weak, ax](const float& x) {
        auto r = weak.lock();
        if (IsNull(r)) return;
        Vector2 m = r->anchorMin();
        On(m, ax) = 1 - x;
        r->SetAnchorMin(m);
      };
    } else {
      On(anchorMax, ax) = At(rect->anchorMax(), ax);
      get = [weak, ax] {
        auto r = weak.lock();
        if (!r) return 0.f;
        return At(r->anchorMax(), ax);
      };
      set = [weak, ax](const float& x) {
        auto r = weak.lock();
        if (IsNull(r)) return;
        Vector2 m = r->anchorMax();
        On(m, ax) = x;
        r->SetAnchorMax(m);
      };
    }
    auto tween = Tweens::To<float>(std::move(get), std::move(set), f, m_Duration);
    tween->SetTarget(rect).SetEase(m_EaseType).SetSpeedBased(m_IsSpeedBased);
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
  }

  if (!IsNull(m_FillContainerRect) && !IsNull(m_FillRect)) {
    m_Tracker.Add(this, m_FillRect, kDrivenAnchors);
    Vector2 anchorMin{0, 0}, anchorMax{1, 1};
    if (!IsNull(m_FillImage) && m_FillImage->type() == Image::Type::Filled) m_FillImage->SetFillAmount(f);
    else if (reversed) On(anchorMin, ax) = 1 - f;
    else On(anchorMax, ax) = f;
    m_FillRect->SetAnchorMin(anchorMin);
    m_FillRect->SetAnchorMax(anchorMax);
  }

  if (!IsNull(m_HandleContainerRect) && !IsNull(m_HandleRect)) {
    m_Tracker.Add(this, m_HandleRect, kDrivenAnchors);
    Vector2 anchorMin{0, 0}, anchorMax{1, 1};
    On(anchorMin, ax) = On(anchorMax, ax) = reversed ? 1 - f : f;
    m_HandleRect->SetAnchorMin(anchorMin);
    m_HandleRect->SetAnchorMax(anchorMax);
  }
}

void HpSlider::OnEnable() {
  Selectable::OnEnable();
  UpdateCachedReferences();
  Set(m_Value, false);
  UpdateVisuals();
}

void HpSlider::OnDisable() {
  m_Tracker.Clear();
  m_DelayedTracker.Clear();
  Selectable::OnDisable();
}

void HpSlider::Update() {
  if (!m_DelayedUpdateVisuals) return;
  m_DelayedUpdateVisuals = false;
  Set(m_Value, false);
  UpdateVisuals();
}

void HpSlider::OnRectTransformDimensionsChange() {
  if (!isActiveAndEnabled()) return;
  UpdateVisuals();
}

void HpSlider::OnDidApplyAnimationProperties() {
  m_Value = ClampValue(m_Value);
  UpdateVisuals();
}

bool HpSlider::MayDrag(const PointerEventData& e) const {
  return isActiveAndEnabled() && IsInteractable() && e.button == 0;
}

void HpSlider::UpdateDrag(const PointerEventData& e, const Camera* cam) {
  auto clickRect = !IsNull(m_HandleContainerRect) ? m_HandleContainerRect : m_FillContainerRect;
  if (IsNull(clickRect)) return;
  const int ax = static_cast<int>(axis());
  const float size = At(clickRect->rect().size(), ax);
  if (!(size > 0)) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*clickRect, e.position, cam, local)) return;
  local -= Vector2{clickRect->rect().x, clickRect->rect().y};
  float v = std::clamp((At(local, ax) - At(m_Offset, ax)) / size, 0.f, 1.f);
  SetNormalizedValue(reverseValue() ? 1 - v : v);
}

void HpSlider::OnPointerDown(PointerEventData& e) {
  if (!MayDrag(e)) return;
  Selectable::OnPointerDown(e);
  m_Offset = Vector2{0};
  const Camera* cam = e.pressEventCamera.get();
  if (!IsNull(m_HandleContainerRect) && !IsNull(m_HandleRect) &&
      RectTransformUtility::RectangleContainsScreenPoint(*m_HandleRect, e.position, cam)) {
    // Grabbing the handle keeps where it was grabbed.
    Vector2 local;
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*m_HandleRect, e.position, cam, local))
      m_Offset = local;
  } else {
    UpdateDrag(e, cam);
  }
}

void HpSlider::OnDrag(PointerEventData& e) {
  if (!MayDrag(e)) return;
  UpdateDrag(e, e.pressEventCamera.get());
}

void HpSlider::OnInitializePotentialDrag(PointerEventData& e) { e.dragging = false; }

float HpSlider::StepSize() const { return m_WholeNumbers ? 1.f : (m_MaxValue - m_MinValue) * 0.1f; }

void HpSlider::OnMove(AxisEventData& e) {
  if (!isActiveAndEnabled() || !IsInteractable()) {
    Selectable::OnMove(e);
    return;
  }
  const bool horizontal = axis() == Axis::Horizontal;
  const float step = StepSize();
  switch (e.moveDir) {
    case MoveDirection::Left:
      if (horizontal && !FindSelectableOnLeft()) Set(reverseValue() ? value() + step : value() - step);
      else Selectable::OnMove(e);
      break;
    case MoveDirection::Right:
      if (horizontal && !FindSelectableOnRight()) Set(reverseValue() ? value() - step : value() + step);
      else Selectable::OnMove(e);
      break;
    case MoveDirection::Up:
      if (!horizontal && !FindSelectableOnUp()) Set(reverseValue() ? value() - step : value() + step);
      else Selectable::OnMove(e);
      break;
    case MoveDirection::Down:
      if (!horizontal && !FindSelectableOnDown()) Set(reverseValue() ? value() + step : value() - step);
      else Selectable::OnMove(e);
      break;
    case MoveDirection::None:
      break;
  }
}

// With automatic navigation the slider keeps the focus along its axis.
Selectable* HpSlider::FindSelectableOnLeft() const {
  if (navigation().mode == Navigation::Mode::Automatic && axis() == Axis::Horizontal) return nullptr;
  return Selectable::FindSelectableOnLeft();
}
Selectable* HpSlider::FindSelectableOnRight() const {
  if (navigation().mode == Navigation::Mode::Automatic && axis() == Axis::Horizontal) return nullptr;
  return Selectable::FindSelectableOnRight();
}
Selectable* HpSlider::FindSelectableOnUp() const {
  if (navigation().mode == Navigation::Mode::Automatic && axis() == Axis::Vertical) return nullptr;
  return Selectable::FindSelectableOnUp();
}
Selectable* HpSlider::FindSelectableOnDown() const {
  if (navigation().mode == Navigation::Mode::Automatic && axis() == Axis::Vertical) return nullptr;
  return Selectable::FindSelectableOnDown();
}
