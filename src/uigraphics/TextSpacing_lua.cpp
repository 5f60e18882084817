// Named by object templates only; the scripts do not address the text effects.
#include "platform/ComponentRegistry.h"
#include "uigraphics/TextSpacing.h"

QUOR_COMPONENT_TYPE(TextSpacing);
