#include "locale/FontBehaviour.h"

// No script members: templates name it.
QUOR_COMPONENT_TYPE(FontBehaviour);
