#pragma once
// Raises the opposite of its toggle's state on every change, for listeners
// that want "off" as true.

#include "platform/ComponentRegistry.h"
#include "platform/MonoBehaviour.h"
#include "platform/ui/UIEvent.h"

namespace Oskrel {

class InvertedToggleEvent : public platform::MonoBehaviour {
  QUOR_OBJECT(Oskrel::InvertedToggleEvent, "Oskrel.InvertedToggleEvent", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<InvertedToggleEvent>& b);
  platform::UIEvent<bool> onValueChanged;

 protected:
  void Awake() override;
};

}  // namespace Oskrel
