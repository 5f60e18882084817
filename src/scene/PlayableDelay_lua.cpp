#include "platform/ComponentRegistry.h"
#include "scene/PlayableDelay.h"

// Template-only: the scripts reach no member.
QUOR_COMPONENT_TYPE(PlayableDelay);
