#include "platform/ComponentRegistry.h"
#include "scene/ParticlePlay.h"

// Template-only: the scripts reach no member.
QUOR_COMPONENT_TYPE(ParticlePlay);
