#include "richtext/LinkCollider2D.h"

#include "platform/GameObject.h"

namespace RichText::Links {

void LinkCollider2D::Describe(platform::TypeBuilder<LinkCollider2D>& b) {
  b.Requires<platform::BoxCollider2D>()
      .Message("OnMouseDown", &LinkCollider2D::OnMouseDown)
      .Message("OnMouseEnter", &LinkCollider2D::OnMouseEnter)
      .Message("OnMouseExit", &LinkCollider2D::OnMouseExit);
}

void LinkCollider2D::Initialize(const CharInfo& charInfo, const std::shared_ptr<RichTextLinkController>& controller,
                                const std::string& name, const std::shared_ptr<LinkInfo>& linkInfo,
                                std::shared_ptr<LinkClickEvent> onClickEvent,
                                std::shared_ptr<LinkPointerEvent> onEnterEvent,
                                std::shared_ptr<LinkPointerEvent> onExitEvent) {
  Setup(charInfo, controller, name, linkInfo, std::move(onClickEvent), std::move(onEnterEvent),
        std::move(onExitEvent));
  if (auto go = gameObject()) _boxCollider2D = go->GetComponent<platform::BoxCollider2D>();
  Place();
  Encapsulate(charInfo);
}

void LinkCollider2D::Encapsulate(const CharInfo& charInfo) {
  Extend(charInfo);
  Place();
}

void LinkCollider2D::Place() {
  if (!transform_) return;
  const platform::Vector3 size = Bounds.size();
  transform_->SetLocalPosition(Bounds.min());
  if (_boxCollider2D) {
    _boxCollider2D->size = {size.x, size.y};
    _boxCollider2D->offset = _boxCollider2D->size * 0.5f;
  }
  transform_->SetLocalRotation(platform::Quaternion(1, 0, 0, 0));
  transform_->SetLocalScale(platform::Vector3(1));
}

}  // namespace RichText::Links
