#pragma once
// A slider for health bars: the fill jumps to the value while a second
// "effect" fill behind it follows with a tween on game time, leaving a
// trailing strip. Otherwise it behaves as the standard slider: value rules,
// dragging, keyboard moves and navigation.

#include <memory>

#include "platform/Ease.h"
#include "platform/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

class HpSlider : public platform::Selectable,
                 public platform::IInitializePotentialDragHandler,
                 public platform::IDragHandler {
  QUOR_OBJECT(HpSlider, "HpSlider", platform::Selectable)
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };
  using SliderEvent = platform::UIEvent<float>;
  static void Describe(platform::TypeBuilder<HpSlider>& b);

  const std::shared_ptr<platform::RectTransform>& fillRect() const { return m_FillRect; }
  void SetFillRect(std::shared_ptr<platform::RectTransform> r);
  const std::shared_ptr<platform::RectTransform>& effectFillRect() const { return m_EffectFillRect; }
  void SetEffectFillRect(std::shared_ptr<platform::RectTransform> r);
  const std::shared_ptr<platform::RectTransform>& handleRect() const { return m_HandleRect; }
  void SetHandleRect(std::shared_ptr<platform::RectTransform> r);
  Direction direction() const { return m_Direction; }
  void SetDirection(Direction d);
  void SetDirection(Direction d, bool includeRectLayouts);
  float minValue() const { return m_MinValue; }
  void SetMinValue(float v);
  float maxValue() const { return m_MaxValue; }
  void SetMaxValue(float v);
  bool wholeNumbers() const { return m_WholeNumbers; }
  void SetWholeNumbers(bool v);
  // The stored value, to the nearest integer (ties to even) with wholeNumbers.
  virtual float value() const;
  virtual void SetValue(float v) { Set(v, true); }
  float normalizedValue() const;
  void SetNormalizedValue(float v);
  SliderEvent& onValueChanged() { return m_OnValueChanged; }
  virtual float duration() const { return m_Duration; }
  virtual void SetDuration(float v) { m_Duration = v; }
  virtual platform::Ease easeType() const { return m_EaseType; }
  virtual void SetEaseType(platform::Ease e) { m_EaseType = e; }
  virtual bool IsSpeedBased() const { return m_IsSpeedBased; }
  virtual void SetIsSpeedBased(bool v) { m_IsSpeedBased = v; }
  virtual void SetValueWithoutNotify(float v) { Set(v, false); }

  // Canvas-element steps: nothing to do here.
  virtual void Rebuild(int) {}
  virtual void LayoutComplete() {}
  virtual void GraphicUpdateComplete() {}

  // Clamps (and rounds) the input; a real change is stored, shown, and
  // raised when asked.
  virtual void Set(float input, bool sendCallback = true);

  void OnPointerDown(platform::PointerEventData& e) override;
  void OnDrag(platform::PointerEventData& e) override;
  void OnInitializePotentialDrag(platform::PointerEventData& e) override;
  void OnMove(platform::AxisEventData& e) override;
  platform::Selectable* FindSelectableOnLeft() const override;
  platform::Selectable* FindSelectableOnRight() const override;
  platform::Selectable* FindSelectableOnUp() const override;
  platform::Selectable* FindSelectableOnDown() const override;

  // An animation wrote the fields: show them again.
  void OnDidApplyAnimationProperties();

  const platform::DrivenRectTransformTracker& tracker() const { return m_Tracker; }
  const platform::DrivenRectTransformTracker& delayedTracker() const { return m_DelayedTracker; }

  std::shared_ptr<platform::RectTransform> m_FillRect;
  std::shared_ptr<platform::RectTransform> m_EffectFillRect;
  std::shared_ptr<platform::RectTransform> m_HandleRect;
  Direction m_Direction = Direction::LeftToRight;
  float m_MinValue = 0;
  float m_MaxValue = 1;
  bool m_WholeNumbers = false;
  float m_Value = 0;
  float m_Duration = 0.5f;
  platform::Ease m_EaseType = platform::Ease::OutQuad;
  bool m_IsSpeedBased = false;
  SliderEvent m_OnValueChanged;
  std::shared_ptr<platform::Image> m_FillImage;
  std::shared_ptr<platform::Image> m_EffectFillImage;
  std::shared_ptr<platform::Transform> m_FillTransform;
  std::shared_ptr<platform::Transform> m_EffectFillTransform;
  std::shared_ptr<platform::RectTransform> m_FillContainerRect;
  std::shared_ptr<platform::RectTransform> m_EffectFillContainerRect;
  std::shared_ptr<platform::Transform> m_HandleTransform;
  std::shared_ptr<platform::RectTransform> m_HandleContainerRect;
  platform::Vector2 m_Offset{0};
  platform::DrivenRectTransformTracker m_Tracker;
  platform::DrivenRectTransformTracker m_DelayedTracker;
  bool m_DelayedUpdateVisuals = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnRectTransformDimensionsChange() override;

 private:
  Axis axis() const {
    return m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft ? Axis::Horizontal
                                                                                           : Axis::Vertical;
  }
  bool reverseValue() const { return m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom; }
  float ClampValue(float input) const;
  float StepSize() const;
  void UpdateCachedReferences();
  void UpdateVisuals();
  void UpdateDrag(const platform::PointerEventData& e, const platform::Camera* cam);
  bool MayDrag(const platform::PointerEventData& e) const;
};
