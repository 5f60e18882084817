#include "platform/ComponentRegistry.h"
#include "scene/DelayShow.h"

// Template-only: the scripts reach no member.
QUOR_COMPONENT_TYPE(DelayShow);
