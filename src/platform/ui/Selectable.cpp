#include "platform/ui/Selectable.h"

#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace platform {

void Selectable::Describe(TypeBuilder<Selectable>& b) {
  b.Field("m_Interactable", &Selectable::interactable_).Field("m_TargetGraphic", &Selectable::targetGraphic_);
}

void Selectable::SetInteractable(bool v) {
  if (v == interactable_) return;
  interactable_ = v;
  if (!v) pressed_ = false;
}

bool Selectable::IsInteractable() const {
  return interactable_ && (!Owner() || CanvasGroup::AllowsInteraction(*Owner()));
}

Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pressed_) return SelectionState::Pressed;
  auto es = EventSystem::current();
  if (es && es->currentSelectedGameObject().get() == Owner()) return SelectionState::Selected;
  if (hovered_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Select() {
  auto es = EventSystem::current();
  if (es && Owner()) es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  Select();
}
void Selectable::OnPointerUp(PointerEventData&) { pressed_ = false; }
void Selectable::OnPointerEnter(PointerEventData&) { hovered_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { hovered_ = false; }

void Selectable::CopyFrom(const Component& original, const CloneMap& map) {
  MonoBehaviour::CopyFrom(original, map);
  const auto& o = static_cast<const Selectable&>(original);
  interactable_ = o.interactable_;
  targetGraphic_ = map.Map(o.targetGraphic_);
}

}  // namespace platform
