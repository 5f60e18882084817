#pragma once
// A value between minValue and maxValue. The value is clamped (and rounded
// half to even with wholeNumbers) and onValueChanged runs once per real
// change. Dragging over the slider's rectangle sets the value from the
// pointer position along the slider's direction.

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace platform {

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
  QUOR_OBJECT(platform::Slider, "Engine.UI.Slider", Selectable)
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
  static void Describe(TypeBuilder<Slider>& b);

  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float minValue() const { return min_; }
  // Changing a bound re-clamps the value, raising the event when it moves.
  void SetMinValue(float v);
  float maxValue() const { return max_; }
  void SetMaxValue(float v);
  bool wholeNumbers() const { return whole_; }
  void SetWholeNumbers(bool v);
  float normalizedValue() const;
  void SetNormalizedValue(float v);
  Direction direction() const { return direction_; }
  void SetDirection(Direction d) { direction_ = d; }
  UIEvent<float>& onValueChanged() { return onValueChanged_; }

  // The user action: drag the handle to this value.
  void DragTo(float v);

  void OnPointerDown(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

  void CopyFrom(const Component& original, const CloneMap& map) override;

 private:
  float ClampValue(float v) const;
  void Set(float v, bool notify);
  void SetFromPointer(Vector2 screen);

  float value_ = 0;
  float min_ = 0;
  float max_ = 1;
  bool whole_ = false;
  Direction direction_ = Direction::LeftToRight;
  UIEvent<float> onValueChanged_;
};

}  // namespace platform
