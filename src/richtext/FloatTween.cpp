#include "richtext/FloatTween.h"

namespace RichText::Extend {

void FloatTween::TweenValue(float floatPercentage) {
  if (!ValidTarget()) return;
  const float p = ClampPercentage(floatPercentage);
  m_Target->Invoke(m_StartValue + (m_TargetValue - m_StartValue) * p);
}

void FloatTween::AddOnChangedCallback(FloatTweenCallback::Listener callback) {
  if (!m_Target) m_Target = std::make_shared<FloatTweenCallback>();
  m_Target->AddListener(std::move(callback));
}

}  // namespace RichText::Extend
