#pragma once
// Geometry tests for the scripts: segment crossings in space and on the
// ground plane (X-Z, Y up), point in polygon, point on segment and the
// quadratic Bezier point. Float arithmetic; tolerances are compared after
// widening to double.

#include <vector>

#include "platform/Math.h"

namespace Quor::Utils {

class MathUtils {
 public:
  // Whether segment ab crosses segment cd (touching does not count).
  static bool IsIntersectV3(const platform::Vector3& a, const platform::Vector3& b,
                            const platform::Vector3& c, const platform::Vector3& d);
  // Whether ab and cd cross in a common plane; intersectPos is the crossing
  // point, or zero when they do not cross.
  static bool TryGetIntersectPointV3(const platform::Vector3& a, const platform::Vector3& b,
                                     const platform::Vector3& c, const platform::Vector3& d,
                                     platform::Vector3& intersectPos);
  // Whether a ground-plane segment crosses either diagonal of an axis-aligned
  // ground-plane rectangle (only the diagonals are tested).
  static bool IsIntersectLineRect(float lineStartX, float lineStartZ, float lineEndX,
                                  float lineEndZ, float rectLeftX, float rectRightX,
                                  float rectUpZ, float rectDownZ);
  // Whether point lies inside or on the polygon of the first pointLength
  // points. Raises Quor::IndexError for an empty list or a pointLength past
  // its end; pointLength <= 0 on a non-empty list gives false.
  static bool PointInPolygonV2(platform::Vector2 point,
                               const std::vector<platform::Vector2>& polygonPoints,
                               int pointLength, bool isPolygonPointsAxisAlignment);
  // The same on the ground plane: x and z, y ignored.
  static bool PointInPolygonV3(platform::Vector3 point,
                               const std::vector<platform::Vector3>& polygonPoints,
                               int pointLength, bool isPolygonPointsAxisAlignment);
  // Whether p0 lies on the segment p1 p2.
  static bool IsPointOnSegment(float px0, float py0, float px1, float py1, float px2,
                               float py2);
  // (1-t)^2 start + 2t(1-t) middle + t^2 end; t is not clamped.
  static platform::Vector3 GetBezierPoint(float t, platform::Vector3 start,
                                          platform::Vector3 middle, platform::Vector3 end);

 private:
  static float Min(float a, float b) { return a < b ? a : b; }
  static float Max(float a, float b) { return a > b ? a : b; }
  static float Abs(float a) { return a < 0 ? -a : a; }
  static float VectorCross(float px0, float py0, float px1, float py1, float px2, float py2);
  template <class V, int Axis>
  static bool PointInPolygon(const V& point, const std::vector<V>& points, int n, bool axis);
};

}  // namespace Quor::Utils
