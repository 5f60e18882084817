/*
 * Pointer events from the UI system are passed to the shared link logic, and the box is laid out
 * as a rectangle.
 */
#include "richtext/LinkUIComponent.h"

#include "uikit/NoDrawGraphic.h"

namespace RichText::Links {

void LinkUIComponent::Describe(platform::TypeBuilder<LinkUIComponent>& b) { b.Requires<Oskrel::NoDrawGraphic>(); }

// Stays null when the transform is not a rectangle; Place then moves the object without sizing it.
void LinkUIComponent::FindHitArea() { _rectTransform = std::dynamic_pointer_cast<platform::RectTransform>(transform_); }

// A rectangle is centred on its object, shifted by the renderer's anchor.
void LinkUIComponent::Place(const platform::Vector3& size) {
  // Corner plus half the size is the centre: a minimum x of 2 and a width of 4 give 4.
  transform_->SetLocalPosition(Bounds.min() + size * 0.5f + AnchorOffset());
  if (_rectTransform) _rectTransform->SetSizeDelta({size.x, size.y});
}

void LinkUIComponent::OnPointerClick(platform::PointerEventData&) { OnClick(); }
void LinkUIComponent::OnPointerEnter(platform::PointerEventData&) { OnEnter(); }
void LinkUIComponent::OnPointerExit(platform::PointerEventData&) { OnExit(); }

}  // namespace RichText::Links
