#include "richtext/LinkUIComponent.h"

#include "uikit/NoDrawGraphic.h"

namespace RichText::Links {

void LinkUIComponent::Describe(platform::TypeBuilder<LinkUIComponent>& b) { b.Requires<Oskrel::NoDrawGraphic>(); }

void LinkUIComponent::Initialize(const CharInfo& charInfo, const std::shared_ptr<RichTextLinkController>& controller,
                                 const std::string& name, const std::shared_ptr<LinkInfo>& linkInfo,
                                 std::shared_ptr<LinkClickEvent> onClickEvent,
                                 std::shared_ptr<LinkPointerEvent> onEnterEvent,
                                 std::shared_ptr<LinkPointerEvent> onExitEvent) {
  Setup(charInfo, controller, name, linkInfo, std::move(onClickEvent), std::move(onEnterEvent),
        std::move(onExitEvent));
  _rectTransform = std::dynamic_pointer_cast<platform::RectTransform>(transform_);
  Place();
  Encapsulate(charInfo);
}

void LinkUIComponent::Encapsulate(const CharInfo& charInfo) {
  Extend(charInfo);
  Place();
}

void LinkUIComponent::Place() {
  if (!transform_) return;
  const platform::Vector3 size = Bounds.size();
  transform_->SetLocalPosition(Bounds.min() + size * 0.5f + AnchorOffset());
  if (_rectTransform) _rectTransform->SetSizeDelta({size.x, size.y});
  transform_->SetLocalRotation(platform::Quaternion(1, 0, 0, 0));
  transform_->SetLocalScale(platform::Vector3(1));
}

void LinkUIComponent::OnPointerClick(platform::PointerEventData&) { OnClick(); }
void LinkUIComponent::OnPointerEnter(platform::PointerEventData&) { OnEnter(); }
void LinkUIComponent::OnPointerExit(platform::PointerEventData&) { OnExit(); }

}  // namespace RichText::Links
