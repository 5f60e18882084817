#include "uigraphics/HollowCircleMask.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/ui/RectTransformUtility.h"

namespace Quor {

using namespace platform;

void HollowCircleMask::Describe(TypeBuilder<HollowCircleMask>& b) {
  b.Field("_target", &HollowCircleMask::_target)
      .Field("Radius", &HollowCircleMask::Radius)
      .Field("TriangleNum", &HollowCircleMask::TriangleNum)
      .Field("realtimeRefresh", &HollowCircleMask::realtimeRefresh)
      .Field("ShowHollowOut", &HollowCircleMask::ShowHollowOut);
}

void HollowCircleMask::Awake() {
  _cacheTrans = rectTransform();
  CalcBounds();
  SetAllDirty();
}

void HollowCircleMask::Update() {
  if (!realtimeRefresh) return;
  CalcBounds();
  SetAllDirty();
}

void HollowCircleMask::CalcBounds() {
  if (IsNull(_target) || IsNull(_cacheTrans)) return;
  Bounds b = RectTransformUtility::CalculateRelativeRectTransformBounds(*_cacheTrans, *_target);
  inner_rt = {b.center.x + b.extents.x, b.center.y + b.extents.y};
  inner_lb = {b.center.x - b.extents.x, b.center.y - b.extents.y};
  Rect r = _cacheTrans->rect();
  outer_rt = {r.xMax(), r.yMax()};
  outer_lb = {r.xMin(), r.yMin()};
}

bool HollowCircleMask::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
  if (IsNull(_target)) return true;
  return !RectTransformUtility::RectangleContainsScreenPoint(*_target, screenPoint, eventCamera);
}

void HollowCircleMask::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  const float w = std::fabs(inner_lb.x - inner_rt.x);
  const float h = std::fabs(inner_lb.y - inner_rt.y);
  if (Radius < 0 || std::isnan(Radius)) Radius = 0;
  // A divisor of 0 takes half the width rather than dividing by it.
  float r = Radius == 0 ? w / 2 : std::min(w / 2, w / Radius);
  r = std::max(r, 0.f);
  TriangleNum = std::clamp(TriangleNum, 1, 1000);

  const Color32 c = ToColor32(color());
  auto add = [&](Vector2 p) { vh.AddVert({p.x, p.y, 0}, c, Vector4{0}); };
  add(outer_lb);
  add({outer_lb.x, outer_rt.y});
  add(outer_rt);
  add({outer_rt.x, outer_lb.y});
  add(inner_lb);
  add({inner_lb.x, inner_rt.y});
  add(inner_rt);
  add({inner_rt.x, inner_lb.y});
  if (!ShowHollowOut) {
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
    return;
  }
  static const int kFrame[8][3] = {{0, 1, 4}, {1, 4, 5}, {1, 5, 2}, {2, 5, 6},
                                   {2, 6, 3}, {6, 3, 7}, {4, 7, 3}, {0, 4, 3}};
  for (const auto& t : kFrame) vh.AddTriangle(t[0], t[1], t[2]);

  // A zero-size hole gives the middle of the texture instead of 0/0.
  auto addUv = [&](Vector2 p) {
    float u = w > 0 ? p.x / w + 0.5f : 0.5f;
    float v = h > 0 ? p.y / h + 0.5f : 0.5f;
    vh.AddVert({p.x, p.y, 0}, c, {u, v, 0, 0});
  };
  const Vector2 lb = inner_lb, rt = inner_rt;
  constexpr float kPi = std::numbers::pi_v<float>;
  struct Corner {
    Vector2 k, s, centre;
    float angle;
  };
  const Corner corners[4] = {
      {lb, {lb.x, lb.y + r}, {lb.x + r, lb.y + r}, kPi},
      {{lb.x, rt.y}, {lb.x + r, rt.y}, {lb.x + r, rt.y - r}, kPi / 2},
      {rt, {rt.x, rt.y - r}, {rt.x - r, rt.y - r}, 0},
      {{rt.x, lb.y}, {rt.x - r, lb.y}, {rt.x - r, lb.y + r}, 3 * kPi / 2},
  };
  const int n = TriangleNum;
  const float step = (kPi / 2) / static_cast<float>(n);
  for (const Corner& corner : corners) {
    int k = vh.currentVertCount();
    addUv(corner.k);
    int base = vh.currentVertCount();
    addUv(corner.s);
    float angle = corner.angle;
    for (int i = 0; i < n; ++i) {
      angle += step;
      addUv(corner.centre + r * Vector2{std::cos(angle), std::sin(angle)});
      vh.AddTriangle(k, base + i, base + i + 1);
    }
  }
}

void HollowCircleMask::CopyFrom(const Component& original, const CloneMap& map) {
  MaskableGraphic::CopyFrom(original, map);
  const auto& o = static_cast<const HollowCircleMask&>(original);
  _target = map.Map(o._target);
  inner_rt = o.inner_rt;
  inner_lb = o.inner_lb;
  outer_rt = o.outer_rt;
  outer_lb = o.outer_lb;
  Radius = o.Radius;
  TriangleNum = o.TriangleNum;
  realtimeRefresh = o.realtimeRefresh;
  ShowHollowOut = o.ShowHollowOut;
}

}  // namespace Quor
