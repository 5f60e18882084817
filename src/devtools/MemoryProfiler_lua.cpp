#include "devtools/MemoryProfiler.h"
#include "platform/ComponentRegistry.h"

// Placed in scenes and templates only; the scripts do not reach it.
QUOR_COMPONENT_TYPE(MemoryProfiler);
