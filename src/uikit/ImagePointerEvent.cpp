#include "uikit/ImagePointerEvent.h"

#include "platform/GameObject.h"
#include "platform/ui/Image.h"

namespace Oskrel {

void ImagePointerEvent::Describe(platform::TypeBuilder<ImagePointerEvent>& b) {
  b.DisallowMultiple().Requires<platform::Image>();
  b.Field("m_TargetGraphic", &ImagePointerEvent::m_TargetGraphic)
      .Field("m_NormalColor", &ImagePointerEvent::m_NormalColor)
      .Field("m_HighlightedColor", &ImagePointerEvent::m_HighlightedColor);
}

void ImagePointerEvent::Awake() {
  if (platform::IsNull(m_TargetGraphic)) m_TargetGraphic = gameObject()->GetComponent<platform::Image>();
  Paint(m_NormalColor);
}

void ImagePointerEvent::OnPointerEnter(platform::PointerEventData&) { Paint(m_HighlightedColor); }
void ImagePointerEvent::OnPointerExit(platform::PointerEventData&) { Paint(m_NormalColor); }

void ImagePointerEvent::Paint(const platform::Color& c) {
  if (!platform::IsNull(m_TargetGraphic)) m_TargetGraphic->SetColor(c);
}

}  // namespace Oskrel
