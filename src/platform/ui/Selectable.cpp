#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace platform {

namespace {
std::vector<Selectable*>& Listed() {
  static std::vector<Selectable*> all;
  return all;
}

Color Scale(Color c, float m) { return {c.r * m, c.g * m, c.b * m, c.a * m}; }

Vector3 Centre(const Selectable& s) {
  auto t = s.transform();
  if (!t) return Vector3{0};
  if (auto rt = std::dynamic_pointer_cast<RectTransform>(t)) {
    Vector2 c = rt->rect().center();
    return rt->TransformPoint({c.x, c.y, 0});
  }
  return t->position();
}
}  // namespace

void Selectable::Describe(TypeBuilder<Selectable>& b) {
  b.Field("m_Interactable", &Selectable::interactable_)
      .Field("m_TargetGraphic", &Selectable::targetGraphic_)
      .Field("m_Transition", &Selectable::transition_);
}

Selectable::~Selectable() {
  if (listed_) std::erase(Listed(), this);
}

void Selectable::SetInteractable(bool v) {
  if (v == interactable_) return;
  interactable_ = v;
  if (!v) pressed_ = false;
  UpdateSelectionState();
}

bool Selectable::IsInteractable() const {
  return interactable_ && (!Owner() || CanvasGroup::AllowsInteraction(*Owner()));
}

std::shared_ptr<Image> Selectable::image() const { return std::dynamic_pointer_cast<Image>(targetGraphic_); }

Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pressed_) return SelectionState::Pressed;
  auto es = EventSystem::current();
  if (es && es->currentSelectedGameObject().get() == Owner()) return SelectionState::Selected;
  if (hovered_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::UpdateSelectionState(bool instant) {
  if (!isActiveAndEnabled()) return;
  SelectionState s = currentSelectionState();
  if (s == lastState_ && !instant) return;
  lastState_ = s;
  DoStateTransition(s, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  if (!isActiveAndEnabled()) return;
  Color tint{1, 1, 1, 1};
  std::shared_ptr<Sprite> sprite;
  switch (state) {
    case SelectionState::Normal: tint = colors_.normalColor; break;
    case SelectionState::Highlighted: tint = colors_.highlightedColor; sprite = spriteState_.highlightedSprite; break;
    case SelectionState::Pressed: tint = colors_.pressedColor; sprite = spriteState_.pressedSprite; break;
    case SelectionState::Selected: tint = colors_.selectedColor; sprite = spriteState_.selectedSprite; break;
    case SelectionState::Disabled: tint = colors_.disabledColor; sprite = spriteState_.disabledSprite; break;
  }
  switch (transition_) {
    case Transition::ColorTint:
      if (!IsNull(targetGraphic_))
        targetGraphic_->CrossFadeColor(Scale(tint, colors_.colorMultiplier), instant ? 0.f : colors_.fadeDuration,
                                       true, true);
      break;
    case Transition::SpriteSwap:
      if (auto img = image(); !IsNull(img)) img->SetOverrideSprite(sprite);
      break;
    default:
      break;
  }
}

void Selectable::Select() {
  auto es = EventSystem::current();
  if (!es || !Owner()) return;
  auto previous = es->currentSelectedGameObject();
  if (previous.get() == Owner()) return;
  es->SetSelectedGameObject(gameObject());
  if (previous && !previous->IsDestroyed())
    for (auto& s : previous->GetComponents<Selectable>()) s->UpdateSelectionState();
  UpdateSelectionState();
}

std::vector<Selectable*> Selectable::allSelectables() { return Listed(); }

Selectable* Selectable::FindSelectable(Vector3 dir) const {
  if (glm::length(dir) <= 0) return nullptr;
  dir = glm::normalize(dir);
  Vector3 from = Centre(*this);
  Selectable* best = nullptr;
  float bestScore = 0;
  for (Selectable* s : Listed()) {
    if (s == this || !s->IsInteractable() || !s->isActiveAndEnabled()) continue;
    if (s->navigation_.mode == Navigation::Mode::None) continue;
    Vector3 v = Centre(*s) - from;
    float d = glm::dot(dir, v);
    if (d <= 0) continue;
    // Nearer and straighter ahead scores higher.
    float score = d / glm::dot(v, v);
    if (score > bestScore) {
      bestScore = score;
      best = s;
    }
  }
  return best;
}

namespace {
Vector3 Turned(const Selectable& s, Vector3 d) {
  auto t = s.transform();
  return t ? t->rotation() * d : d;
}
}  // namespace

Selectable* Selectable::FindSelectableOnLeft() const {
  if (navigation_.mode == Navigation::Mode::Explicit) return navigation_.selectOnLeft.get();
  if (static_cast<int>(navigation_.mode) & static_cast<int>(Navigation::Mode::Horizontal))
    return FindSelectable(Turned(*this, {-1, 0, 0}));
  return nullptr;
}
Selectable* Selectable::FindSelectableOnRight() const {
  if (navigation_.mode == Navigation::Mode::Explicit) return navigation_.selectOnRight.get();
  if (static_cast<int>(navigation_.mode) & static_cast<int>(Navigation::Mode::Horizontal))
    return FindSelectable(Turned(*this, {1, 0, 0}));
  return nullptr;
}
Selectable* Selectable::FindSelectableOnUp() const {
  if (navigation_.mode == Navigation::Mode::Explicit) return navigation_.selectOnUp.get();
  if (static_cast<int>(navigation_.mode) & static_cast<int>(Navigation::Mode::Vertical))
    return FindSelectable(Turned(*this, {0, 1, 0}));
  return nullptr;
}
Selectable* Selectable::FindSelectableOnDown() const {
  if (navigation_.mode == Navigation::Mode::Explicit) return navigation_.selectOnDown.get();
  if (static_cast<int>(navigation_.mode) & static_cast<int>(Navigation::Mode::Vertical))
    return FindSelectable(Turned(*this, {0, -1, 0}));
  return nullptr;
}

void Selectable::Navigate(Selectable* target) {
  if (target && !target->IsDestroyed() && target->isActiveAndEnabled()) target->Select();
}

void Selectable::OnMove(AxisEventData& e) {
  switch (e.moveDir) {
    case MoveDirection::Left: Navigate(FindSelectableOnLeft()); break;
    case MoveDirection::Right: Navigate(FindSelectableOnRight()); break;
    case MoveDirection::Up: Navigate(FindSelectableOnUp()); break;
    case MoveDirection::Down: Navigate(FindSelectableOnDown()); break;
    case MoveDirection::None: break;
  }
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  Select();
  UpdateSelectionState();
}
void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  UpdateSelectionState();
}
void Selectable::OnPointerEnter(PointerEventData&) {
  hovered_ = true;
  UpdateSelectionState();
}
void Selectable::OnPointerExit(PointerEventData&) {
  hovered_ = false;
  UpdateSelectionState();
}

void Selectable::OnEnable() {
  if (!listed_) {
    Listed().push_back(this);
    listed_ = true;
  }
  lastState_ = currentSelectionState();
  DoStateTransition(lastState_, true);
}

void Selectable::OnDisable() {
  if (listed_) {
    std::erase(Listed(), this);
    listed_ = false;
  }
  pressed_ = hovered_ = false;
  lastState_ = SelectionState::Normal;
  DoStateTransition(SelectionState::Normal, true);
}

void Selectable::CopyFrom(const Component& original, const CloneMap& map) {
  MonoBehaviour::CopyFrom(original, map);
  const auto& o = static_cast<const Selectable&>(original);
  interactable_ = o.interactable_;
  targetGraphic_ = map.Map(o.targetGraphic_);
  transition_ = o.transition_;
  colors_ = o.colors_;
  spriteState_ = o.spriteState_;
  navigation_.mode = o.navigation_.mode;
  navigation_.selectOnUp = map.Map(o.navigation_.selectOnUp);
  navigation_.selectOnDown = map.Map(o.navigation_.selectOnDown);
  navigation_.selectOnLeft = map.Map(o.navigation_.selectOnLeft);
  navigation_.selectOnRight = map.Map(o.navigation_.selectOnRight);
}

}  // namespace platform
