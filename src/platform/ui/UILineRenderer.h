#pragma once
// The external UI line renderer as a recording stand-in: it keeps the points
// it was handed and its flags, and counts full refreshes.

#include <vector>

#include "platform/ui/Graphic.h"

namespace platform {

class UILineRenderer : public MaskableGraphic {
  QUOR_OBJECT(platform::UILineRenderer, "Engine.UI.Extensions.UILineRenderer", MaskableGraphic)
 public:
  const std::vector<Vector2>& Points() const { return points_; }
  void SetPoints(std::vector<Vector2> p) { points_ = std::move(p); ++handOvers_; SetVerticesDirty(); }
  bool RelativeSize() const { return relativeSize_; }
  void SetRelativeSize(bool v) { relativeSize_ = v; SetVerticesDirty(); }
  bool drivenExternally() const { return drivenExternally_; }
  void SetDrivenExternally(bool v) { drivenExternally_ = v; }
  float Resolution() const { return resolution_; }
  void SetResolution(float v) { resolution_ = v; }

  void SetAllDirty() override { ++allDirty_; MaskableGraphic::SetAllDirty(); }
  // Test view.
  int HandOvers() const { return handOvers_; }
  int AllDirtyCount() const { return allDirty_; }

 private:
  std::vector<Vector2> points_;
  bool relativeSize_ = true;
  bool drivenExternally_ = false;
  float resolution_ = 0;
  int handOvers_ = 0;
  int allDirty_ = 0;
};

}  // namespace platform
