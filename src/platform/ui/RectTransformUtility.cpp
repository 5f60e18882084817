#include "platform/ui/RectTransformUtility.h"

#include <cmath>
#include <limits>
#include <vector>

#include "platform/Camera.h"
#include "platform/RectTransform.h"
#include "platform/Transform.h"

namespace platform {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              const Camera* cam, Vector3& world) {
  Ray ray = cam ? cam->ScreenPointToRay({screen.x, screen.y, 0}) : Ray{{screen.x, screen.y, -100}, {0, 0, 1}};
  Vector3 normal = rect.rotation() * Vector3{0, 0, -1};
  float denom = glm::dot(ray.direction, normal);
  if (std::fabs(denom) < 1e-6f) return false;
  float d = glm::dot(rect.position() - ray.origin, normal) / denom;
  if (cam && d < 0) return false;
  world = ray.GetPoint(d);
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              const Camera* cam, Vector2& local) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screen, cam, world)) return false;
  Vector3 l = rect.InverseTransformPoint(world);
  local = {l.x, l.y};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* cam) {
  Vector2 p;
  if (!ScreenPointToLocalPointInRectangle(rect, screen, cam, p)) return false;
  Rect r = rect.rect();
  return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, Vector3 world) {
  if (!cam) return {world.x, world.y};
  Vector3 s = cam->WorldToScreenPoint(world);
  return {s.x, s.y};
}

Bounds RectTransformUtility::CalculateRelativeRectTransformBounds(const Transform& root, const Transform& child) {
  std::vector<const RectTransform*> rects;
  std::vector<const Transform*> stack{&child};
  while (!stack.empty()) {
    const Transform* t = stack.back();
    stack.pop_back();
    if (auto* r = dynamic_cast<const RectTransform*>(t)) rects.push_back(r);
    for (auto it = t->Children().rbegin(); it != t->Children().rend(); ++it) stack.push_back(*it);
  }
  if (rects.empty()) return Bounds{};
  Vector3 lo{std::numeric_limits<float>::max()};
  Vector3 hi{std::numeric_limits<float>::lowest()};
  for (const RectTransform* r : rects)
    for (const Vector3& w : r->GetWorldCorners()) {
      Vector3 p = root.InverseTransformPoint(w);
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  return Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void RectTransformUtility::FlipLayoutOnAxis(RectTransform& rect, int axis, bool keepPositioning, bool recursive) {
  if (axis != 0 && axis != 1) return;
  if (recursive)
    for (int i = 0; i < rect.childCount(); ++i)
      if (auto child = std::dynamic_pointer_cast<RectTransform>(rect.GetChild(i)))
        FlipLayoutOnAxis(*child, axis, false, true);
  Vector2 pivot = rect.pivot();
  pivot[axis] = 1 - pivot[axis];
  rect.SetPivot(pivot);
  if (keepPositioning) return;
  Vector2 pos = rect.anchoredPosition();
  pos[axis] = -pos[axis];
  rect.SetAnchoredPosition(pos);
  Vector2 lo = rect.anchorMin(), hi = rect.anchorMax();
  const float oldLo = lo[axis];
  lo[axis] = 1 - hi[axis];
  hi[axis] = 1 - oldLo;
  rect.SetAnchorMin(lo);
  rect.SetAnchorMax(hi);
}

}  // namespace platform
