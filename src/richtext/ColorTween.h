#pragma once
// A colour going from a start to a target colour, all channels, the colour
// only or the alpha only, reported to its callback.

#include <memory>

#include "platform/Math.h"
#include "platform/ui/UIEvent.h"
#include "richtext/ITweenValue.h"

namespace RichText::Extend {

class ColorTween : public ITweenValue {
 public:
  enum class ColorTweenMode { All = 0, RGB = 1, Alpha = 2 };
  class ColorTweenCallback : public platform::UIEvent<platform::Color> {};

  std::shared_ptr<ColorTweenCallback> m_Target;
  platform::Color m_StartColor{};
  platform::Color m_TargetColor{};
  ColorTweenMode m_TweenMode = ColorTweenMode::All;
  float m_Duration = 0;
  bool m_IgnoreTimeScale = false;

  // Linear between the colours, p clamped; Alpha keeps the start's colour,
  // RGB the start's alpha. Nothing without a callback.
  void TweenValue(float floatPercentage) override;
  void AddOnChangedCallback(ColorTweenCallback::Listener callback);
  bool ignoreTimeScale() const override { return m_IgnoreTimeScale; }
  float duration() const override { return m_Duration; }
  bool ValidTarget() const override { return m_Target != nullptr; }
};

}  // namespace RichText::Extend
