#pragma once
// Base of the interactive controls: the interactable switch, the selection
// state the pointer moves it through, the visual transition into each state
// (colour tint, sprite swap) and keyboard-style navigation between controls.

#include <memory>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/MonoBehaviour.h"
#include "platform/SpriteAtlas.h"
#include "platform/ui/EventSystem.h"

namespace platform {

class Graphic;
class Image;

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
  Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;
  friend bool operator==(const ColorBlock&, const ColorBlock&) = default;
};

struct SpriteState {
  std::shared_ptr<Sprite> highlightedSprite;
  std::shared_ptr<Sprite> pressedSprite;
  std::shared_ptr<Sprite> selectedSprite;
  std::shared_ptr<Sprite> disabledSprite;
};

class Selectable;

struct Navigation {
  enum class Mode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };
  Mode mode = Mode::Automatic;
  std::shared_ptr<Selectable> selectOnUp;
  std::shared_ptr<Selectable> selectOnDown;
  std::shared_ptr<Selectable> selectOnLeft;
  std::shared_ptr<Selectable> selectOnRight;
};

class Selectable : public MonoBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IMoveHandler {
  QUOR_OBJECT(platform::Selectable, "Engine.UI.Selectable", MonoBehaviour)
 public:
  enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };
  enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
  static void Describe(TypeBuilder<Selectable>& b);
  ~Selectable() override;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool v);
  // Interactable, and no canvas group above forbids interaction.
  bool IsInteractable() const;
  const std::shared_ptr<Graphic>& targetGraphic() const { return targetGraphic_; }
  void SetTargetGraphic(std::shared_ptr<Graphic> g) { targetGraphic_ = std::move(g); }
  // The target graphic when it is an image.
  std::shared_ptr<Image> image() const;
  Transition transition() const { return transition_; }
  void SetTransition(Transition t) { transition_ = t; }
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& c) { colors_ = c; }
  const SpriteState& spriteState() const { return spriteState_; }
  void SetSpriteState(SpriteState s) { spriteState_ = std::move(s); }
  const Navigation& navigation() const { return navigation_; }
  void SetNavigation(Navigation n) { navigation_ = std::move(n); }

  SelectionState currentSelectionState() const;
  void Select();
  // Re-reads the state and runs the transition when it changed.
  void UpdateSelectionState(bool instant = false);

  // Enabled selectables on active objects, in the order they were enabled.
  static std::vector<Selectable*> allSelectables();
  // The nearest navigable selectable whose centre lies in that world
  // direction from this one's centre; null when there is none.
  Selectable* FindSelectable(Vector3 dir) const;
  virtual Selectable* FindSelectableOnLeft() const;
  virtual Selectable* FindSelectableOnRight() const;
  virtual Selectable* FindSelectableOnUp() const;
  virtual Selectable* FindSelectableOnDown() const;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnMove(AxisEventData& e) override;

  void CopyFrom(const Component& original, const CloneMap& map) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // The visual change into a state; subclasses replace or extend it.
  virtual void DoStateTransition(SelectionState state, bool instant);

  bool pressed_ = false;
  bool hovered_ = false;

 private:
  void Navigate(Selectable* target);

  bool interactable_ = true;
  std::shared_ptr<Graphic> targetGraphic_;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  SpriteState spriteState_;
  Navigation navigation_;
  SelectionState lastState_ = SelectionState::Normal;
  bool listed_ = false;
};

}  // namespace platform
