// Named by object templates only; the scripts do not address the text effects.
#include "platform/ComponentRegistry.h"
#include "uigraphics/TextOutline.h"

QUOR_COMPONENT_TYPE(TextOutline);
