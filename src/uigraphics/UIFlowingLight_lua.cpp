// Named by object templates only; the scripts see no member of it.
#include "platform/ComponentRegistry.h"
#include "uigraphics/UIFlowingLight.h"

QUOR_COMPONENT_TYPE(UIFlowingLight);
