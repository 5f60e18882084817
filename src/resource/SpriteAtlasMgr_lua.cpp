// Named by templates and AddComponent; the scripts see no member of it.
#include "platform/ComponentRegistry.h"
#include "resource/SpriteAtlasMgr.h"

QUOR_COMPONENT_TYPE(SpriteAtlasMgr);
