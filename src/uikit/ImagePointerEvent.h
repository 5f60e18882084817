#pragma once
// Hover colours for an image: the highlighted colour while the pointer is
// over it, the normal colour otherwise.

#include <memory>

#include "platform/ComponentRegistry.h"
#include "platform/Math.h"
#include "platform/MonoBehaviour.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace Oskrel {

class ImagePointerEvent : public platform::MonoBehaviour,
                          public platform::IPointerEnterHandler,
                          public platform::IPointerExitHandler {
  QUOR_OBJECT(Oskrel::ImagePointerEvent, "Oskrel.ImagePointerEvent", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<ImagePointerEvent>& b);

  void OnPointerEnter(platform::PointerEventData& e) override;
  void OnPointerExit(platform::PointerEventData& e) override;

  std::shared_ptr<platform::Graphic> m_TargetGraphic;
  platform::Color m_NormalColor{1, 1, 1, 1};
  platform::Color m_HighlightedColor{1, 1, 1, 1};

 protected:
  void Awake() override;

 private:
  void Paint(const platform::Color& c);
};

}  // namespace Oskrel
