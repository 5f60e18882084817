#pragma once
// The hit box of a link in a UI renderer: a rectangle with an invisible
// raycast graphic, taking the UI system's pointer click, enter and exit.

#include <memory>

#include "platform/RectTransform.h"
#include "platform/ui/EventSystem.h"
#include "richtext/LinkObject.h"

namespace RichText::Links {

class LinkUIComponent : public LinkObject,
                        public platform::IPointerClickHandler,
                        public platform::IPointerEnterHandler,
                        public platform::IPointerExitHandler {
  QUOR_OBJECT(RichText::Links::LinkUIComponent, "RichText.Links.LinkUIComponent", LinkObject)
 public:
  static void Describe(platform::TypeBuilder<LinkUIComponent>& b);

  void OnPointerClick(platform::PointerEventData& e) override;
  void OnPointerEnter(platform::PointerEventData& e) override;
  void OnPointerExit(platform::PointerEventData& e) override;

  const std::shared_ptr<platform::RectTransform>& rectTransform() const { return _rectTransform; }

 protected:
  void FindHitArea() override;
  void Place(const platform::Vector3& size) override;

 private:
  std::shared_ptr<platform::RectTransform> _rectTransform;
};

}  // namespace RichText::Links
