#include "platform/ComponentRegistry.h"
#include "scene/AttachUICamera.h"

// Template-only: the scripts reach no member.
QUOR_COMPONENT_TYPE(AttachUICamera);
