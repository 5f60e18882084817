#pragma once
// A float going from a start to a target value, reported to its callback.

#include <memory>

#include "platform/ui/UIEvent.h"
#include "richtext/ITweenValue.h"

namespace RichText::Extend {

class FloatTween : public ITweenValue {
 public:
  class FloatTweenCallback : public platform::UIEvent<float> {};

  std::shared_ptr<FloatTweenCallback> m_Target;
  float m_StartValue = 0;
  float m_TargetValue = 0;
  float m_Duration = 0;
  bool m_IgnoreTimeScale = false;

  float startValue() const { return m_StartValue; }
  void SetStartValue(float v) { m_StartValue = v; }
  float targetValue() const { return m_TargetValue; }
  void SetTargetValue(float v) { m_TargetValue = v; }
  void SetDuration(float v) { m_Duration = v; }
  void SetIgnoreTimeScale(bool v) { m_IgnoreTimeScale = v; }

  // Start + (target - start) * p, p clamped; nothing without a callback.
  void TweenValue(float floatPercentage) override;
  void AddOnChangedCallback(FloatTweenCallback::Listener callback);
  bool ignoreTimeScale() const override { return m_IgnoreTimeScale; }
  float duration() const override { return m_Duration; }
  bool ValidTarget() const override { return m_Target != nullptr; }
};

}  // namespace RichText::Extend
