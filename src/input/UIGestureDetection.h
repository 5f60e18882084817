#pragma once
// Switches the recogniser's detection of touches over UI elements with the
// enabled state of the object it sits on (optionally inverted).

#include "platform/ComponentRegistry.h"
#include "platform/MonoBehaviour.h"

namespace Quor {

class UIGestureDetection : public platform::MonoBehaviour {
  QUOR_OBJECT(Quor::UIGestureDetection, "Quor.UIGestureDetection", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<UIGestureDetection>& b);

  bool inversion = false;
  bool autoEnable = true;

  // AllowUIDetection(isDetection XOR inversion) on the listener, creating
  // it when needed.
  void UIDetection(bool isDetection);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Quor
