#include "platform/ComponentRegistry.h"
#include "uigraphics/SliderTextValue.h"

// Not given to the scripts, but nameable in templates.
QUOR_COMPONENT_TYPE(Quor::SliderTextValue);
