// The agent's script members come with the SDK bridge; until then only
// templates and AddComponent name it.
#include "platform/ComponentRegistry.h"
#include "sdk/SDKAgent.h"

QUOR_COMPONENT_TYPE(SDKAgent);
