// Named by object templates only; the line-draw watcher drives it natively
// and the scripts see no member of it.
#include "platform/ComponentRegistry.h"
#include "uigraphics/UILineDraw.h"

QUOR_COMPONENT_TYPE(XLine::UILineDraw);
