// Named by object templates only; the scripts see no member of it.
#include "core/DontDestory.h"
#include "platform/ComponentRegistry.h"

QUOR_COMPONENT_TYPE(DontDestory);
