#include "platform/ComponentRegistry.h"
#include "scene/ParticleSystemRealPlay.h"

// Template-only: the scripts reach no member.
QUOR_COMPONENT_TYPE(ParticleSystemRealPlay);
