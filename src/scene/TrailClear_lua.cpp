#include "platform/ComponentRegistry.h"
#include "scene/TrailClear.h"

// Template-only: the scripts reach no member.
QUOR_COMPONENT_TYPE(TrailClear);
