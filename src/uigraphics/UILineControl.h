#pragma once
// Hands the positions of its target rectangles to the UI line renderer on
// the same object whenever a target moved or the number of targets changed:
// canvas-local points of each target (at the own pivot), or their anchored
// positions.

#include <memory>
#include <optional>
#include <vector>

#include "platform/MonoBehaviour.h"
#include "platform/RectTransform.h"
#include "platform/ui/UILineRenderer.h"

class UILineControl : public platform::MonoBehaviour {
  QUOR_OBJECT(UILineControl, "UILineControl", platform::MonoBehaviour)
 public:
  // Squared distance below which a target has not moved.
  static constexpr float kUnmoved = 9.99999944e-11f;
  static void Describe(platform::TypeBuilder<UILineControl>& b);

  std::vector<std::shared_ptr<platform::RectTransform>> transforms;
  bool useAnchoredPosition = false;
  std::optional<std::vector<platform::Vector3>> _previousPositions;
  std::shared_ptr<platform::RectTransform> _canvas;
  std::shared_ptr<platform::RectTransform> rt;
  std::shared_ptr<platform::UILineRenderer> lr;

  int Count() const { return static_cast<int>(transforms.size()); }
  void AddTarget(std::shared_ptr<platform::RectTransform> target) { transforms.push_back(std::move(target)); }
  void AddTargets(const std::vector<std::shared_ptr<platform::RectTransform>>& list);
  void RemoveTarget(const std::shared_ptr<platform::RectTransform>& target);
  void ClearTargets() { transforms.clear(); }
  const std::shared_ptr<platform::UILineRenderer>& LineRenderer() const { return lr; }
  void SetLineRenderer(std::shared_ptr<platform::UILineRenderer> r) { lr = std::move(r); }
  // With a renderer: set its resolution and refresh it fully.
  void SetResolution(float resolution);
  // 0 without a renderer.
  float GetResolution() const;

  // The per-frame step.
  void Refresh();

 protected:
  void Awake() override;
  void Update() override { Refresh(); }

 private:
  bool Unmoved() const;
};
