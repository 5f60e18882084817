#include "uikit/ObjectsSwitcher.h"

// Set up in templates only: no script members.
QUOR_COMPONENT_TYPE(ObjectsSwitcher);
