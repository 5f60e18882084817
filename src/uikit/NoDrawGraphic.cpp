#include "uikit/NoDrawGraphic.h"

#include "platform/ui/VertexHelper.h"

namespace Oskrel {

void NoDrawGraphic::Describe(platform::TypeBuilder<NoDrawGraphic>& b) { b.DisallowMultiple(); }

void NoDrawGraphic::OnPopulateMesh(platform::VertexHelper& vh) { vh.Clear(); }

}  // namespace Oskrel
