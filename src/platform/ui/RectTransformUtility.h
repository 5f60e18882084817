#pragma once
// Screen points against UI rectangles. A null camera means screen-space
// overlay, where a world point is its own screen point.

#include "platform/Math.h"

namespace platform {

class Camera;
class RectTransform;
class Transform;

class RectTransformUtility {
 public:
  // Where the screen ray meets the rectangle's plane; false when it runs
  // parallel to it or the plane is behind the camera.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen, const Camera* cam,
                                                 Vector3& world);
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, const Camera* cam,
                                                 Vector2& local);
  // Edges count as inside.
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* cam);
  static Vector2 WorldToScreenPoint(const Camera* cam, Vector3 world);
  // Bounds of the child's world corners, and those of every rectangle below
  // it, in root's local space. Zero bounds when the child has no rectangle.
  static Bounds CalculateRelativeRectTransformBounds(const Transform& root, const Transform& child);
  // Mirrors the layout on axis 0 (x) or 1 (y): the pivot, the anchors and,
  // unless keepPositioning, the anchored position; with recursive, every
  // rectangle below it first.
  static void FlipLayoutOnAxis(RectTransform& rect, int axis, bool keepPositioning, bool recursive);
};

}  // namespace platform
