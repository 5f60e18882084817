#pragma once
// Covers its rectangle except a hole over a target rectangle whose corners
// are rounded by triangle fans. Clicks inside the target's rectangle pass
// through; every other click is taken.

#include <memory>

#include "platform/RectTransform.h"
#include "platform/ui/Graphic.h"

namespace Quor {

class HollowCircleMask : public platform::MaskableGraphic, public platform::ICanvasRaycastFilter {
  QUOR_OBJECT(Quor::HollowCircleMask, "Quor.HollowCircleMask", platform::MaskableGraphic)
 public:
  static void Describe(platform::TypeBuilder<HollowCircleMask>& b);

  // Set alone, a target is measured only by the next CalcBounds (every
  // frame with realtimeRefresh).
  const std::shared_ptr<platform::RectTransform>& Target() const { return _target; }
  void SetTarget(std::shared_ptr<platform::RectTransform> t) { _target = std::move(t); }

  std::shared_ptr<platform::RectTransform> _target;
  std::shared_ptr<platform::RectTransform> _cacheTrans;
  platform::Vector2 inner_rt{0}, inner_lb{0}, outer_rt{0}, outer_lb{0};
  float Radius = 10;
  int TriangleNum = 6;
  bool realtimeRefresh = false;
  bool ShowHollowOut = true;

  // Measures the hole (the target's bounds in the mask's space) and the
  // mask's own rectangle; nothing without a target.
  void CalcBounds();

  bool IsRaycastLocationValid(platform::Vector2 screenPoint, const platform::Camera* eventCamera) const override;
  void CopyFrom(const platform::Component& original, const platform::CloneMap& map) override;

 protected:
  void Awake() override;
  void Update() override;
  void OnPopulateMesh(platform::VertexHelper& vh) override;
};

}  // namespace Quor
