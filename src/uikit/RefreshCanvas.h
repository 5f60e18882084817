#pragma once
// Brings the layout under its object up to date at once: canvases, its own
// layout, then every content-size fitter below it, innermost last found
// first.

#include "platform/ComponentRegistry.h"
#include "platform/MonoBehaviour.h"

namespace Oskrel {

class RefreshCanvas : public platform::MonoBehaviour {
  QUOR_OBJECT(Oskrel::RefreshCanvas, "Oskrel.RefreshCanvas", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<RefreshCanvas>& b);
  void RefreshUICanvas();

 protected:
  void OnEnable() override { RefreshUICanvas(); }
};

}  // namespace Oskrel
