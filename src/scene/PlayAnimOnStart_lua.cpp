#include "platform/ComponentRegistry.h"
#include "scene/PlayAnimOnStart.h"

// Template-only: the scripts reach no member.
QUOR_COMPONENT_TYPE(PlayAnimOnStart);
