#pragma once
// A graphic that draws nothing: an invisible raycast target. It builds an
// empty mesh and ignores every dirty request.

#include "platform/ComponentRegistry.h"
#include "platform/ui/Graphic.h"

namespace Oskrel {

class NoDrawGraphic : public platform::Graphic {
  QUOR_OBJECT(Oskrel::NoDrawGraphic, "Oskrel.NoDrawGraphic", platform::Graphic)
 public:
  static void Describe(platform::TypeBuilder<NoDrawGraphic>& b);

  void SetVerticesDirty() override {}
  void SetMaterialDirty() override {}
  void SetLayoutDirty() override {}
  void SetAllDirty() override {}

 protected:
  void OnPopulateMesh(platform::VertexHelper& vh) override;
};

}  // namespace Oskrel
