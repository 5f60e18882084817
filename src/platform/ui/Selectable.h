#pragma once
// Base of the interactive controls: the interactable switch and the
// selection state the pointer moves it through.

#include <memory>

#include "platform/ComponentRegistry.h"
#include "platform/MonoBehaviour.h"
#include "platform/ui/EventSystem.h"

namespace platform {

class Graphic;

class Selectable : public MonoBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  QUOR_OBJECT(platform::Selectable, "Engine.UI.Selectable", MonoBehaviour)
 public:
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
  static void Describe(TypeBuilder<Selectable>& b);

  bool interactable() const { return interactable_; }
  void SetInteractable(bool v);
  // Interactable, and no canvas group above forbids interaction.
  bool IsInteractable() const;
  const std::shared_ptr<Graphic>& targetGraphic() const { return targetGraphic_; }
  void SetTargetGraphic(std::shared_ptr<Graphic> g) { targetGraphic_ = std::move(g); }
  SelectionState currentSelectionState() const;
  void Select();

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

  void CopyFrom(const Component& original, const CloneMap& map) override;

 protected:
  bool pressed_ = false;
  bool hovered_ = false;

 private:
  bool interactable_ = true;
  std::shared_ptr<Graphic> targetGraphic_;
};

}  // namespace platform
