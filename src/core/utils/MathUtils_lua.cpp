#include "core/utils/MathUtils.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(QuorUtilsMathUtils) {
  using Quor::Utils::MathUtils;
  using platform::Vector2;
  using platform::Vector3;
  // The segment ends are by-reference parameters: scripts get them back as
  // extra results, unchanged.
  Class<MathUtils>("Quor.Utils.MathUtils")
      .Static("IsIntersectV3",
              [](Vector3& a, Vector3& b, Vector3& c, Vector3& d) { return MathUtils::IsIntersectV3(a, b, c, d); })
      .Static("TryGetIntersectPointV3",
              [](Vector3& a, Vector3& b, Vector3& c, Vector3& d, Vector3& intersectPos) {
                return MathUtils::TryGetIntersectPointV3(a, b, c, d, intersectPos);
              })
      .Static("IsIntersectLineRect", &MathUtils::IsIntersectLineRect)
      .Static("PointInPolygonV2", &MathUtils::PointInPolygonV2)
      .Static("PointInPolygonV3", &MathUtils::PointInPolygonV3)
      .Static("IsPointOnSegment", &MathUtils::IsPointOnSegment)
      .Static("GetBezierPoint", &MathUtils::GetBezierPoint);
}
