#pragma once
// An on/off control. Setting isOn raises onValueChanged once per real
// change; a click flips it.

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace platform {

class Toggle : public Selectable, public IPointerClickHandler {
  QUOR_OBJECT(platform::Toggle, "Engine.UI.Toggle", Selectable)
 public:
  static void Describe(TypeBuilder<Toggle>& b);

  bool isOn() const { return isOn_; }
  void SetIsOn(bool v) { Set(v, true); }
  void SetIsOnWithoutNotify(bool v) { Set(v, false); }
  UIEvent<bool>& onValueChanged() { return onValueChanged_; }

  // A user click: flips the value when interactable and active.
  void Press();
  void OnPointerClick(PointerEventData& e) override;

  void CopyFrom(const Component& original, const CloneMap& map) override;

 private:
  void Set(bool v, bool notify);
  bool isOn_ = false;
  UIEvent<bool> onValueChanged_;
};

}  // namespace platform
