#include "uigraphics/UILineDraw.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/ui/RectTransformUtility.h"
#include "uigraphics/VertexHelperEx.h"

namespace XLine {

using namespace platform;

void UILineDraw::Describe(TypeBuilder<UILineDraw>& b) {
  b.Field("targets", &UILineDraw::targets)
      .Field("lineWidth", &UILineDraw::lineWidth)
      .Field("segments", &UILineDraw::segments)
      .Field("isScreen", &UILineDraw::isScreen)
      .Field("uiCamera", &UILineDraw::uiCamera)
      .Field("openBezier", &UILineDraw::openBezier)
      .Field("realTimeUpdate", &UILineDraw::realTimeUpdate);
}

void UILineDraw::AddTargets(const std::vector<std::shared_ptr<RectTransform>>& list) {
  targets.insert(targets.end(), list.begin(), list.end());
}

void UILineDraw::RemoveTarget(const std::shared_ptr<RectTransform>& target) {
  auto it = std::find(targets.begin(), targets.end(), target);
  if (it != targets.end()) targets.erase(it);
}

void UILineDraw::UpdatePoints() {
  if (!realTimeUpdate) return;
  scratch_.clear();
  for (size_t i = 0; i < targets.size(); ++i) {
    const auto& t = targets[i];
    if (IsNull(t)) {
      Debug::LogError("UILineDraw: target " + std::to_string(i) + " is missing or destroyed", this);
      return;
    }
    Vector2 a = t->anchoredPosition();
    scratch_.push_back(isScreen ? RectTransformUtility::WorldToScreenPoint(IsNull(uiCamera) ? nullptr : uiCamera.get(),
                                                                            {a.x, a.y, 0})
                                : a);
  }
  _points.swap(scratch_);
  RebuildImmediate();
}

void UILineDraw::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  if (_points.empty()) return;
  Color32 c = ToColor32(color());
  if (openBezier)
    VertexHelperEx::DrawBeziers(vh, _points, segments, lineWidth, c);
  else
    VertexHelperEx::DrawLines(vh, _points, lineWidth, c);
}

void UILineDraw::CopyFrom(const Component& original, const CloneMap& map) {
  MaskableGraphic::CopyFrom(original, map);
  const auto& o = static_cast<const UILineDraw&>(original);
  targets = map.Map(o.targets);
  lineWidth = o.lineWidth;
  segments = o.segments;
  isScreen = o.isScreen;
  uiCamera = map.Map(o.uiCamera);
  openBezier = o.openBezier;
  realTimeUpdate = o.realTimeUpdate;
  _points = o._points;
}

}  // namespace XLine
