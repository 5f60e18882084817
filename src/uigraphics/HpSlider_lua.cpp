// Named by object templates only; the health-slider watchers drive it natively.
#include "platform/ComponentRegistry.h"
#include "uigraphics/HpSlider.h"

QUOR_COMPONENT_TYPE(HpSlider);
