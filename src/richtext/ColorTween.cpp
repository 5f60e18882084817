#include "richtext/ColorTween.h"

namespace RichText::Extend {

void ColorTween::TweenValue(float floatPercentage) {
  if (!ValidTarget()) return;
  const float p = ClampPercentage(floatPercentage);
  const platform::Color& a = m_StartColor;
  const platform::Color& b = m_TargetColor;
  platform::Color c{a.r + (b.r - a.r) * p, a.g + (b.g - a.g) * p, a.b + (b.b - a.b) * p, a.a + (b.a - a.a) * p};
  if (m_TweenMode == ColorTweenMode::Alpha) {
    c.r = a.r;
    c.g = a.g;
    c.b = a.b;
  } else if (m_TweenMode == ColorTweenMode::RGB) {
    c.a = a.a;
  }
  m_Target->Invoke(c);
}

void ColorTween::AddOnChangedCallback(ColorTweenCallback::Listener callback) {
  if (!m_Target) m_Target = std::make_shared<ColorTweenCallback>();
  m_Target->AddListener(std::move(callback));
}

}  // namespace RichText::Extend
