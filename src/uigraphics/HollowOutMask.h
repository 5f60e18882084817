#pragma once
// Covers its rectangle except a rectangular hole around a target, enlarged
// by a margin on each side, and follows the target every frame. Clicks
// inside the target's own rectangle pass through.

#include <memory>

#include "platform/RectTransform.h"
#include "platform/ui/Graphic.h"

namespace Quor {

class HollowOutMask : public platform::MaskableGraphic, public platform::ICanvasRaycastFilter {
  QUOR_OBJECT(Quor::HollowOutMask, "Quor.HollowOutMask", platform::MaskableGraphic)
 public:
  static constexpr float kUnmoved = 9.99999944e-11f;
  static void Describe(platform::TypeBuilder<HollowOutMask>& b);

  // Takes effect on the next frame.
  const std::shared_ptr<platform::RectTransform>& Target() const { return _target; }
  void SetTargetProperty(std::shared_ptr<platform::RectTransform> t) { _target = std::move(t); }
  // Takes effect at once.
  void SetTarget(std::shared_ptr<platform::RectTransform> t);
  platform::Vector2 PosOffset() const { return _posOffset; }

  std::shared_ptr<platform::RectTransform> _target;
  platform::Vector2 _posOffset{20, 20};
  platform::Vector3 _targetMin{0}, _targetMax{0};
  bool _canRefresh = true;
  std::shared_ptr<platform::Transform> _cacheTrans;

  // Re-measures when a re-measure was requested.
  void Refresh();

  bool IsRaycastLocationValid(platform::Vector2 screenPoint, const platform::Camera* eventCamera) const override;
  void CopyFrom(const platform::Component& original, const platform::CloneMap& map) override;

 protected:
  void Awake() override { _cacheTrans = transform(); }
  void Update() override;
  void OnPopulateMesh(platform::VertexHelper& vh) override;
};

}  // namespace Quor
