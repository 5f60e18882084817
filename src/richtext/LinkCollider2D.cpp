#include "richtext/LinkCollider2D.h"

#include "platform/GameObject.h"

namespace RichText::Links {

void LinkCollider2D::Describe(platform::TypeBuilder<LinkCollider2D>& b) {
  b.Requires<platform::BoxCollider2D>()
      .Message("OnMouseDown", &LinkCollider2D::OnMouseDown)
      .Message("OnMouseEnter", &LinkCollider2D::OnMouseEnter)
      .Message("OnMouseExit", &LinkCollider2D::OnMouseExit);
}

void LinkCollider2D::FindHitArea() {
  if (auto go = gameObject()) _boxCollider2D = go->GetComponent<platform::BoxCollider2D>();
}

// The collider's box starts at the object's origin, the text box's corner.
void LinkCollider2D::Place(const platform::Vector3& size) {
  transform_->SetLocalPosition(Bounds.min());
  if (_boxCollider2D) {
    _boxCollider2D->size = {size.x, size.y};
    _boxCollider2D->offset = _boxCollider2D->size * 0.5f;
  }
}

}  // namespace RichText::Links
