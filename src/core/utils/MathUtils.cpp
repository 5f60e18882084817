// No fused multiply-add here: results near the tolerances must agree between
// x86-64 and arm64 builds.
#if defined(__clang__)
#pragma clang fp contract(off)
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#endif

#include "core/utils/MathUtils.h"

#include <string>

#include "core/utils/Errors.h"

namespace Quor::Utils {

using platform::Vector2;
using platform::Vector3;

namespace {

constexpr double kParallelTolerance = 1e-6;
constexpr double kPointTolerance = 0.001;

bool Near(float a, float b) {
  float d = a - b;
  return static_cast<double>(d < 0 ? -d : d) < kPointTolerance;
}

// The four tests shared by both crossing operations: not parallel, boxes
// overlap, each pair of end points strictly on opposite sides of the other line.
bool Crosses(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
  Vector3 u = b - a;
  Vector3 v = d - c;
  Vector3 uv = glm::cross(u, v);
  if (static_cast<double>(glm::dot(uv, uv)) <= kParallelTolerance) return false;
  for (int i = 0; i < 3; ++i) {
    float minAB = a[i] < b[i] ? a[i] : b[i];
    float maxAB = a[i] > b[i] ? a[i] : b[i];
    float minCD = c[i] < d[i] ? c[i] : d[i];
    float maxCD = c[i] > d[i] ? c[i] : d[i];
    if (minAB > maxCD || maxAB < minCD) return false;
  }
  if (!(glm::dot(glm::cross(u, c - a), glm::cross(u, d - a)) < 0)) return false;
  if (!(glm::dot(glm::cross(v, a - c), glm::cross(v, b - c)) < 0)) return false;
  return true;
}

float Y(const Vector2& p, int) { return p.y; }
float Y(const Vector3& p, int axis) { return p[axis]; }

}  // namespace

bool MathUtils::IsIntersectV3(const Vector3& a, const Vector3& b, const Vector3& c,
                              const Vector3& d) {
  return Crosses(a, b, c, d);
}

bool MathUtils::TryGetIntersectPointV3(const Vector3& a, const Vector3& b, const Vector3& c,
                                       const Vector3& d, Vector3& intersectPos) {
  intersectPos = Vector3(0);
  Vector3 u = b - a;
  Vector3 v = d - c;
  float coplanar = glm::dot(u, glm::cross(a - c, v));
  if (static_cast<double>(Abs(coplanar)) > kParallelTolerance) return false;
  if (!Crosses(a, b, c, d)) return false;
  Vector3 uv = glm::cross(u, v);
  float s = glm::dot(glm::cross(c - a, v), uv) / glm::dot(uv, uv);
  intersectPos = a + s * u;
  return true;
}

bool MathUtils::IsIntersectLineRect(float lineStartX, float lineStartZ, float lineEndX,
                                    float lineEndZ, float rectLeftX, float rectRightX,
                                    float rectUpZ, float rectDownZ) {
  Vector3 c(lineStartX, 0, lineStartZ);
  Vector3 d(lineEndX, 0, lineEndZ);
  if (IsIntersectV3(Vector3(rectLeftX, 0, rectDownZ), Vector3(rectRightX, 0, rectUpZ), c, d))
    return true;
  return IsIntersectV3(Vector3(rectLeftX, 0, rectUpZ), Vector3(rectRightX, 0, rectDownZ), c, d);
}

template <class V, int Axis>
bool MathUtils::PointInPolygon(const V& p, const std::vector<V>& points, int n, bool axis) {
  // The count is checked before any read.
  if (points.empty()) throw Quor::IndexError("PointInPolygon: the polygon has no points");
  if (n > static_cast<int>(points.size()))
    throw Quor::IndexError("PointInPolygon: pointLength " + std::to_string(n) +
                           " exceeds the " + std::to_string(points.size()) + " points given");
  const float px = p.x;
  const float py = Y(p, Axis);
  float minX = points[0].x, maxX = points[0].x;
  float minY = Y(points[0], Axis), maxY = minY;
  for (int i = 1; i < n; ++i) {
    minX = Min(minX, points[i].x);
    maxX = Max(maxX, points[i].x);
    minY = Min(minY, Y(points[i], Axis));
    maxY = Max(maxY, Y(points[i], Axis));
  }
  if (py > maxY || py < minY || px > maxX || px < minX || n <= 0) return false;

  for (int i = 0; i < n; ++i)
    if (Near(points[i].x, px) && Near(Y(points[i], Axis), py)) return true;

  bool inside = false;
  for (int i = 0; i < n; ++i) {
    const float x1 = points[i].x, y1 = Y(points[i], Axis);
    const float x2 = points[(i + 1) % n].x, y2 = Y(points[(i + 1) % n], Axis);
    if (axis) {
      if (Near(y2, y1) && Near(py, y1) && px >= Min(x1, x2) && px <= Max(x1, x2)) return true;
      if (Near(x2, x1) && Near(px, x1) && py >= Min(y1, y2) && py <= Max(y1, y2)) return true;
    } else {
      float cross = (x1 - px) * (y2 - py) - (y1 - py) * (x2 - px);
      if (static_cast<double>(Abs(cross)) < kPointTolerance && (px - x1) * (px - x2) <= 0 &&
          (py - y1) * (py - y2) <= 0)
        return true;
    }
    if ((py < y1) != (py < y2) && px < x2 + (x1 - x2) * (py - y2) / (y1 - y2)) inside = !inside;
  }
  return inside;
}

bool MathUtils::PointInPolygonV2(Vector2 point, const std::vector<Vector2>& polygonPoints,
                                 int pointLength, bool isPolygonPointsAxisAlignment) {
  return PointInPolygon<Vector2, 1>(point, polygonPoints, pointLength,
                                    isPolygonPointsAxisAlignment);
}

bool MathUtils::PointInPolygonV3(Vector3 point, const std::vector<Vector3>& polygonPoints,
                                 int pointLength, bool isPolygonPointsAxisAlignment) {
  return PointInPolygon<Vector3, 2>(point, polygonPoints, pointLength,
                                    isPolygonPointsAxisAlignment);
}

float MathUtils::VectorCross(float px0, float py0, float px1, float py1, float px2, float py2) {
  return (px1 - px0) * (py2 - py0) - (py1 - py0) * (px2 - px0);
}

bool MathUtils::IsPointOnSegment(float px0, float py0, float px1, float py1, float px2,
                                 float py2) {
  return static_cast<double>(Abs(VectorCross(px0, py0, px1, py1, px2, py2))) < kPointTolerance &&
         (px0 - px1) * (px0 - px2) <= 0 && (py0 - py1) * (py0 - py2) <= 0;
}

Vector3 MathUtils::GetBezierPoint(float t, Vector3 start, Vector3 middle, Vector3 end) {
  float s = 1 - t;
  return s * s * start + 2 * t * s * middle + t * t * end;
}

}  // namespace Quor::Utils
