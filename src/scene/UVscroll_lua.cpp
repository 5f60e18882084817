#include "platform/ComponentRegistry.h"
#include "scene/UVscroll.h"

// Template-only: the scripts reach no member.
QUOR_COMPONENT_TYPE(UVscroll);
