#pragma once
// Base of the components that let the event system find what the pointer
// is over (the graphic raycaster of a canvas). Code that copies a canvas's
// raycasters finds them by this type and adds each by its runtime type.

#include "platform/Behaviour.h"
#include "platform/ComponentRegistry.h"

namespace platform {

class BaseRaycaster : public Behaviour {
  QUOR_OBJECT(platform::BaseRaycaster, "Engine.EventSystems.BaseRaycaster", Behaviour)
 protected:
  BaseRaycaster() = default;
};

}  // namespace platform
