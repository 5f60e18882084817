#include "uigraphics/HollowOutMask.h"

#include "platform/ui/RectTransformUtility.h"

namespace Quor {

using namespace platform;

namespace {
bool Near(Vector3 a, Vector3 b) {
  Vector3 d = a - b;
  return glm::dot(d, d) < HollowOutMask::kUnmoved;
}
}  // namespace

void HollowOutMask::Describe(TypeBuilder<HollowOutMask>& b) {
  b.Field("_target", &HollowOutMask::_target).Field("_posOffset", &HollowOutMask::_posOffset);
}

void HollowOutMask::SetTarget(std::shared_ptr<RectTransform> t) {
  _target = std::move(t);
  _canRefresh = true;
  Refresh();
}

void HollowOutMask::Update() {
  Refresh();
  // The next frame measures again, so the hole follows the target.
  _canRefresh = true;
}

void HollowOutMask::Refresh() {
  if (!_canRefresh) return;
  _canRefresh = false;
  if (!_cacheTrans) _cacheTrans = transform();
  if (IsNull(_target) || IsNull(_cacheTrans)) {
    _targetMin = _targetMax = Vector3{0};
    SetAllDirty();
    return;
  }
  Bounds b = RectTransformUtility::CalculateRelativeRectTransformBounds(*_cacheTrans, *_target);
  Vector3 lo = b.center - b.extents;
  Vector3 hi = b.center + b.extents;
  if (Near(lo, _targetMin) && Near(hi, _targetMax)) return;
  _targetMin = lo;
  _targetMax = hi;
  SetAllDirty();
}

bool HollowOutMask::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
  if (IsNull(_target)) return true;
  return !RectTransformUtility::RectangleContainsScreenPoint(*_target, screenPoint, eventCamera);
}

void HollowOutMask::OnPopulateMesh(VertexHelper& vh) {
  if (Near(_targetMin, Vector3{0}) && Near(_targetMax, Vector3{0})) {
    MaskableGraphic::OnPopulateMesh(vh);
    return;
  }
  vh.Clear();
  auto rt = rectTransform();
  Vector2 size = rt ? rt->rect().size() : Vector2{0};
  Vector2 pivot = rt ? rt->pivot() : Vector2{0.5f};
  float left = -pivot.x * size.x, bottom = -pivot.y * size.y;
  float right = (1 - pivot.x) * size.x, top = (1 - pivot.y) * size.y;
  const Vector2 o = _posOffset;
  const Vector3 lo = _targetMin, hi = _targetMax;
  const Color32 c = ToColor32(color());
  auto add = [&](float x, float y) { vh.AddVert({x, y, 0}, c, Vector4{0}); };
  add(left, top);
  add(right, top);
  add(right, bottom);
  add(left, bottom);
  add(lo.x - o.x, hi.y + o.y);
  add(hi.x + o.x, hi.y + o.y);
  add(hi.x + o.x, lo.y - o.y);
  add(lo.x - o.x, lo.y - o.y);
  static const int kTriangles[8][3] = {{4, 0, 1}, {4, 1, 5}, {5, 1, 2}, {5, 2, 6},
                                       {6, 2, 3}, {6, 3, 7}, {7, 3, 0}, {7, 0, 4}};
  for (const auto& t : kTriangles) vh.AddTriangle(t[0], t[1], t[2]);
}

void HollowOutMask::CopyFrom(const Component& original, const CloneMap& map) {
  MaskableGraphic::CopyFrom(original, map);
  const auto& o = static_cast<const HollowOutMask&>(original);
  _target = map.Map(o._target);
  _posOffset = o._posOffset;
  _targetMin = o._targetMin;
  _targetMax = o._targetMax;
  _canRefresh = true;
}

}  // namespace Quor
