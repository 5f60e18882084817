#include "uigraphics/UILineControl.h"

#include <algorithm>

#include "core/utils/EngineExtend.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Canvas.h"

using namespace platform;

void UILineControl::Describe(TypeBuilder<UILineControl>& b) {
  b.Field("transforms", &UILineControl::transforms).Field("useAnchoredPosition", &UILineControl::useAnchoredPosition);
}

void UILineControl::Awake() {
  // The nearest UI rectangle among the object and its parents.
  std::shared_ptr<RectTransform> near;
  for (auto t = transform(); t && !near; t = t->parent()) near = std::dynamic_pointer_cast<RectTransform>(t);
  if (near)
    if (auto canvas = EngineExtend::GetParentCanvas(near))
      _canvas = std::dynamic_pointer_cast<RectTransform>(canvas->transform());
  rt = std::dynamic_pointer_cast<RectTransform>(transform());
  lr = GetComponent<UILineRenderer>();
}

void UILineControl::AddTargets(const std::vector<std::shared_ptr<RectTransform>>& list) {
  transforms.insert(transforms.end(), list.begin(), list.end());
}

void UILineControl::RemoveTarget(const std::shared_ptr<RectTransform>& target) {
  auto it = std::find(transforms.begin(), transforms.end(), target);
  if (it != transforms.end()) transforms.erase(it);
}

void UILineControl::SetResolution(float resolution) {
  if (IsNull(lr)) return;
  lr->SetResolution(resolution);
  lr->SetAllDirty();
}

float UILineControl::GetResolution() const { return IsNull(lr) ? 0.f : lr->Resolution(); }

bool UILineControl::Unmoved() const {
  if (!_previousPositions || _previousPositions->size() != transforms.size()) return false;
  for (size_t i = 0; i < transforms.size(); ++i) {
    const auto& t = transforms[i];
    if (IsNull(t)) continue;
    Vector3 d = t->position() - (*_previousPositions)[i];
    if (glm::dot(d, d) >= kUnmoved) return false;
  }
  return true;
}

void UILineControl::Refresh() {
  if (transforms.empty() || Unmoved()) return;
  if (!useAnchoredPosition && IsNull(_canvas)) {
    Debug::LogError("UILineControl: no parent canvas, the canvas-space points cannot be computed", this);
    return;
  }
  if (IsNull(lr)) {
    Debug::LogError("UILineControl: no line renderer on the object", this);
    return;
  }
  std::vector<Vector2> points;
  std::vector<Vector3> positions;
  points.reserve(transforms.size());
  positions.reserve(transforms.size());
  Vector2 pivot = IsNull(rt) ? Vector2{0.5f} : rt->pivot();
  for (size_t i = 0; i < transforms.size(); ++i) {
    const auto& t = transforms[i];
    bool present = !IsNull(t);
    if (!present) Debug::LogError("UILineControl: target " + std::to_string(i) + " is missing or destroyed", this);
    positions.push_back(present ? t->position() : Vector3{0});
    if (useAnchoredPosition) {
      points.push_back(present ? t->anchoredPosition() : Vector2{0});
      continue;
    }
    Vector3 world = present ? t->TransformPoint({pivot.x, pivot.y, 0}) : Vector3{0};
    Vector3 local = _canvas->InverseTransformPoint(world);
    points.push_back({local.x, local.y});
  }
  lr->SetPoints(std::move(points));
  lr->SetRelativeSize(false);
  lr->SetDrivenExternally(true);
  _previousPositions = std::move(positions);
}
