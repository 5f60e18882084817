#include "platform/ui/RectTransformUtility.h"

#include <cmath>

#include "platform/Camera.h"
#include "platform/RectTransform.h"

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

}  // namespace platform
