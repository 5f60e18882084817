#include "platform/ComponentRegistry.h"
#include "richtext/RichTextMeshData.h"

QUOR_COMPONENT_TYPE(RichText::RichTextMeshData);
