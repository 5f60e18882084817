#include "platform/ui/GraphicRaycaster.h"

namespace platform {

void GraphicRaycaster::Describe(TypeBuilder<GraphicRaycaster>&) {}

}  // namespace platform
