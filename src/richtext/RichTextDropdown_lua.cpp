#include "platform/ComponentRegistry.h"
#include "richtext/RichTextDropdown.h"

// Not given to the scripts, but nameable in templates.
QUOR_COMPONENT_TYPE(RichText::Extend::RichTextDropdown);
QUOR_COMPONENT_TYPE(RichText::Extend::RichTextDropdown::DropdownItem);
