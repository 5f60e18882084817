#include "uigraphics/UIButton.h"

#include "platform/GameObject.h"
#include "platform/ui/Image.h"

using namespace platform;

void UIButton::Describe(TypeBuilder<UIButton>& b) { b.Field("targetGraphics", &UIButton::targetGraphics); }

void UIButton::DoStateTransition(SelectionState state, bool instant) {
  if (!Owner() || !Owner()->activeInHierarchy()) return;
  Color tint{0, 0, 0, 1};
  std::shared_ptr<Sprite> sprite;
  const ColorBlock& cb = colors();
  switch (state) {
    case SelectionState::Normal: tint = cb.normalColor; break;
    case SelectionState::Highlighted: tint = cb.highlightedColor; sprite = spriteState().highlightedSprite; break;
    case SelectionState::Pressed: tint = cb.pressedColor; sprite = spriteState().pressedSprite; break;
    case SelectionState::Selected: tint = cb.selectedColor; sprite = spriteState().selectedSprite; break;
    case SelectionState::Disabled: tint = cb.disabledColor; sprite = spriteState().disabledSprite; break;
    default: break;  // an unknown state: opaque black, no sprite
  }
  switch (transition()) {
    case Transition::SpriteSwap:
      if (auto img = image(); !IsNull(img)) img->SetOverrideSprite(sprite);
      break;
    case Transition::ColorTint: {
      if (IsNull(targetGraphic())) break;
      const Color c{tint.r * cb.colorMultiplier, tint.g * cb.colorMultiplier, tint.b * cb.colorMultiplier,
                    tint.a * cb.colorMultiplier};
      const float duration = instant ? 0.f : cb.fadeDuration;
      targetGraphic()->CrossFadeColor(c, duration, true, true);
      for (const auto& g : targetGraphics)
        if (!IsNull(g)) g->CrossFadeColor(c, duration, true, true);
      break;
    }
    default:
      break;
  }
  const bool crossesDisabled = state == SelectionState::Disabled || selectionState == SelectionState::Disabled;
  if (state != selectionState && crossesDisabled) onInteractableChanged_.Invoke(interactable());
  selectionState = state;
}
