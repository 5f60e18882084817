#include "core/utils/MathUtils.h"

#include <gtest/gtest.h>

#include "core/utils/Errors.h"

using platform::Vector2;
using platform::Vector3;
using Quor::Utils::MathUtils;

namespace {

struct SegmentCase {
  const char* what;
  Vector3 a, b, c, d;
  bool crosses;
};

TEST(MathUtilsTest, SegmentCrossingTable) {
  const SegmentCase cases[] = {
      {"diagonals of a square", {0, 0, 0}, {2, 0, 2}, {0, 0, 2}, {2, 0, 0}, true},
      {"shared end point", {0, 0, 0}, {2, 0, 2}, {2, 0, 2}, {4, 0, 0}, false},
      {"end point on the other segment", {0, 0, 0}, {2, 0, 2}, {1, 0, 1}, {2, 0, 0}, false},
      {"collinear overlap", {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {3, 0, 0}, false},
      {"parallel", {0, 0, 0}, {2, 0, 0}, {0, 0, 1}, {2, 0, 1}, false},
      {"boxes apart", {0, 0, 0}, {1, 0, 1}, {5, 0, 6}, {6, 0, 5}, false},
      {"lines cross outside the segments", {0, 0, 0}, {1, 0, 1}, {0, 0, 4}, {1, 0, 3}, false},
      // Not in one plane, yet the side tests pass: there is no coplanarity check.
      {"skew in space", {0, 0, 0}, {2, 0, 2}, {0, 1, 2}, {2, -0.5f, 0}, true},
      // |u x v|^2 = 6.4e-7 <= 1e-6: short segments count as parallel.
      {"tiny crossing", {0, 0, 0}, {0.02f, 0, 0.02f}, {0, 0, 0.02f}, {0.02f, 0, 0}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MathUtils::IsIntersectV3(c.a, c.b, c.c, c.d), c.crosses) << c.what;
    EXPECT_EQ(MathUtils::IsIntersectV3(c.c, c.d, c.a, c.b), c.crosses) << c.what << " swapped";
  }
}

TEST(MathUtilsTest, IntersectPointOnlyInACommonPlane) {
  Vector3 p{9, 9, 9};
  EXPECT_TRUE(MathUtils::TryGetIntersectPointV3({0, 0, 0}, {2, 0, 2}, {0, 0, 2}, {2, 0, 0}, p));
  EXPECT_FLOAT_EQ(p.x, 1);
  EXPECT_FLOAT_EQ(p.y, 0);
  EXPECT_FLOAT_EQ(p.z, 1);

  EXPECT_TRUE(MathUtils::TryGetIntersectPointV3({0, 0, 0}, {4, 0, 0}, {1, -1, 0}, {1, 3, 0}, p));
  EXPECT_FLOAT_EQ(p.x, 1);
  EXPECT_FLOAT_EQ(p.y, 0);

  // Skew segments cross by the side tests but are not coplanar.
  p = {9, 9, 9};
  EXPECT_FALSE(MathUtils::TryGetIntersectPointV3({0, 0, 0}, {2, 0, 2}, {0, 1, 2}, {2, -0.5f, 0}, p));
  EXPECT_EQ(p, Vector3(0));
  // Coplanar but touching: zeroed and false.
  p = {9, 9, 9};
  EXPECT_FALSE(MathUtils::TryGetIntersectPointV3({0, 0, 0}, {2, 0, 2}, {2, 0, 2}, {4, 0, 0}, p));
  EXPECT_EQ(p, Vector3(0));
}

TEST(MathUtilsTest, CoplanarToleranceDoesNotScale) {
  // The same crossing in a tilted plane, near the origin and near 1000: the
  // absolute tolerance on the triple product turns float rounding at 1000
  // into "not in one plane".
  Vector3 p;
  EXPECT_TRUE(MathUtils::TryGetIntersectPointV3({0, 0, 0}, {2, 2, 2}, {0, 1.4f, 2}, {2, 0.6f, 0}, p));
  EXPECT_NEAR(glm::length(p - Vector3(1)), 0, 1e-5);
  const Vector3 a{1000, 1000, 1000}, b{1002, 1002, 1002}, c{1000, 1001.39996f, 1002},
      d{1002, 1000.59998f, 1000};
  EXPECT_TRUE(MathUtils::IsIntersectV3(a, b, c, d));
  EXPECT_FALSE(MathUtils::TryGetIntersectPointV3(a, b, c, d, p));
}

TEST(MathUtilsTest, LineAgainstRectangleDiagonals) {
  struct Case {
    const char* what;
    float x0, z0, x1, z1;
    bool hit;
  } cases[] = {
      {"short segment inside, crossing no diagonal", 1, 5, 2, 5, false},
      {"left to right through the centre", -1, 5, 11, 5, true},
      {"cuts the corner across its diagonal", -1, 2, 2, -1, true},
      {"ends before reaching a diagonal", -1, 0.5f, 0.2f, 0.5f, false},
      {"far outside", 20, 20, 30, 25, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MathUtils::IsIntersectLineRect(c.x0, c.z0, c.x1, c.z1, 0, 10, 10, 0), c.hit)
        << c.what;
}

TEST(MathUtilsTest, PointInSquareBothModes) {
  const std::vector<Vector2> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  struct Case {
    Vector2 p;
    bool inside;
  } cases[] = {
      {{5, 5}, true},         {{10, 5}, true},     {{0, 0}, true},
      {{0.0005f, 0}, true},   {{11, 5}, false},    {{5, 10.0005f}, false},
      {{5, -0.01f}, false},   {{10, 10}, true},    {{3, 0}, true},
  };
  for (bool axis : {true, false})
    for (const auto& c : cases) {
      EXPECT_EQ(MathUtils::PointInPolygonV2(c.p, square, 4, axis), c.inside)
          << c.p.x << "," << c.p.y << " axis " << axis;
      // The ground-plane form reads z and ignores y.
      EXPECT_EQ(MathUtils::PointInPolygonV3({c.p.x, 42, c.p.y},
                                            {{0, 1, 0}, {10, 2, 0}, {10, 3, 10}, {0, 4, 10}}, 4,
                                            axis),
                c.inside)
          << c.p.x << "," << c.p.y << " V3 axis " << axis;
    }
}

TEST(MathUtilsTest, PointInPolygonEdgeRulesAndCount) {
  // A concave "L": the notch is outside by the even-odd rule.
  const std::vector<Vector2> ell{{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}};
  EXPECT_TRUE(MathUtils::PointInPolygonV2({2, 8}, ell, 6, false));
  EXPECT_FALSE(MathUtils::PointInPolygonV2({8, 8}, ell, 6, false));
  EXPECT_TRUE(MathUtils::PointInPolygonV2({7, 4}, ell, 6, true));  // on the inner edge

  // Only the first pointLength points make the polygon.
  const std::vector<Vector2> tri{{0, 0}, {10, 0}, {0, 10}, {100, 100}};
  EXPECT_FALSE(MathUtils::PointInPolygonV2({20, 20}, tri, 3, false));
  EXPECT_TRUE(MathUtils::PointInPolygonV2({20, 20}, tri, 4, false));

  // A point on the slanted edge: caught by the edge test without axis
  // alignment; with it, left to the crossing rule, which puts it outside.
  EXPECT_TRUE(MathUtils::PointInPolygonV2({5, 5}, tri, 3, false));
  EXPECT_FALSE(MathUtils::PointInPolygonV2({5, 5}, tri, 3, true));

  EXPECT_FALSE(MathUtils::PointInPolygonV2({0, 0}, tri, 0, false));
  EXPECT_FALSE(MathUtils::PointInPolygonV2({0, 0}, tri, -1, false));
  EXPECT_THROW(MathUtils::PointInPolygonV2({0, 0}, {}, 0, false), Quor::IndexError);
  EXPECT_THROW(MathUtils::PointInPolygonV2({0, 0}, tri, 5, false), Quor::IndexError);
  EXPECT_THROW(MathUtils::PointInPolygonV3({0, 0, 0}, {}, 3, true), Quor::IndexError);
}

TEST(MathUtilsTest, PointOnSegment) {
  EXPECT_TRUE(MathUtils::IsPointOnSegment(1, 1, 0, 0, 2, 2));
  EXPECT_TRUE(MathUtils::IsPointOnSegment(2, 2, 0, 0, 2, 2));  // end point
  EXPECT_TRUE(MathUtils::IsPointOnSegment(1, 1.0004f, 0, 0, 2, 2));  // cross 0.0008
  EXPECT_FALSE(MathUtils::IsPointOnSegment(1, 1.001f, 0, 0, 2, 2));  // cross 0.002
  EXPECT_FALSE(MathUtils::IsPointOnSegment(3, 3, 0, 0, 2, 2));        // on the line, past the end
}

TEST(MathUtilsTest, BezierPoint) {
  Vector3 s{0, 0, 0}, m{2, 4, 0}, e{4, 0, 8};
  EXPECT_EQ(MathUtils::GetBezierPoint(0, s, m, e), s);
  EXPECT_EQ(MathUtils::GetBezierPoint(1, s, m, e), e);
  Vector3 half = MathUtils::GetBezierPoint(0.5f, s, m, e);
  Vector3 want = 0.25f * s + 0.5f * m + 0.25f * e;
  EXPECT_FLOAT_EQ(half.x, want.x);
  EXPECT_FLOAT_EQ(half.y, want.y);
  EXPECT_FLOAT_EQ(half.z, want.z);
  // Not clamped: t = 2 extrapolates.
  EXPECT_FLOAT_EQ(MathUtils::GetBezierPoint(2, s, m, e).y, -16);
}

}  // namespace
