#pragma once
// A clickable control: onClick runs on a pointer click over it, or on Press
// (the user action tests call directly).

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace platform {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  QUOR_OBJECT(platform::Button, "Engine.UI.Button", Selectable)
 public:
  static void Describe(TypeBuilder<Button>& b);

  UIEvent<>& onClick() { return onClick_; }
  // A user click: ignored while not interactable or inactive.
  void Press();
  void OnPointerClick(PointerEventData& e) override;
  // Submit on the selected button clicks it.
  void OnSubmit(BaseEventData& e) override;

 private:
  UIEvent<> onClick_;
};

}  // namespace platform
