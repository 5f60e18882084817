#pragma once
// A line of fixed width through a list of UI rectangles, drawn as straight
// quads or as a chain of Bezier curves; it re-reads the targets and
// rebuilds every frame while realTimeUpdate is set.

#include <memory>
#include <vector>

#include "platform/Camera.h"
#include "platform/RectTransform.h"
#include "platform/ui/Graphic.h"

namespace XLine {

class UILineDraw : public platform::MaskableGraphic {
  QUOR_OBJECT(XLine::UILineDraw, "XLine.UILineDraw", platform::MaskableGraphic)
 public:
  static void Describe(platform::TypeBuilder<UILineDraw>& b);

  std::vector<std::shared_ptr<platform::RectTransform>> targets;
  float lineWidth = 10;
  int segments = 10;
  bool isScreen = false;
  std::shared_ptr<platform::Camera> uiCamera;
  bool openBezier = false;
  bool realTimeUpdate = true;
  std::vector<platform::Vector2> _points;

  int Count() const { return static_cast<int>(targets.size()); }
  void AddTarget(std::shared_ptr<platform::RectTransform> target) { targets.push_back(std::move(target)); }
  void AddTargets(const std::vector<std::shared_ptr<platform::RectTransform>>& list);
  // Removes the first occurrence only.
  void RemoveTarget(const std::shared_ptr<platform::RectTransform>& target);
  void ClearTargets() { targets.clear(); }

  // The per-frame step: read the targets' points and rebuild now. A missing
  // or destroyed target logs and skips the frame; the mesh keeps its last
  // geometry.
  void UpdatePoints();

  void CopyFrom(const platform::Component& original, const platform::CloneMap& map) override;

 protected:
  void Update() override { UpdatePoints(); }
  void OnPopulateMesh(platform::VertexHelper& vh) override;

 private:
  std::vector<platform::Vector2> scratch_;
};

}  // namespace XLine
