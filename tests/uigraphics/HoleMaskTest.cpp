#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/ui/UiFixture.h"
#include "uigraphics/HollowCircleMask.h"
#include "uigraphics/HollowOutMask.h"

using namespace platform;
using Quor::HollowCircleMask;
using Quor::HollowOutMask;

namespace {

// A full-screen mask over a button-like image at (600, 1000), 100 x 40.
class HoleMaskTest : public uitest::UiFixture {
 protected:
  HoleMaskTest() {
    target = PlaceImage("target", {600, 1000}, {100, 40});
    targetRect = Rect(target->gameObject());
  }
  std::shared_ptr<HollowCircleMask> Rounded(float radius = 10) {
    auto m = Place("mask", {540, 960}, {1080, 1920})->AddComponent<HollowCircleMask>();
    m->Radius = radius;
    m->SetTarget(targetRect);
    m->CalcBounds();
    m->RebuildImmediate();
    return m;
  }
  Vector2 V(const Graphic& g, int i) {
    const auto& p = g.Vertices()[static_cast<size_t>(i)].position;
    return {p.x, p.y};
  }
  // Corner radius: bottom-left arc start S (vertex 9) above the corner K.
  float RadiusOf(const HollowCircleMask& m) { return V(m, 9).y - V(m, 8).y; }

  std::shared_ptr<Image> target;
  std::shared_ptr<RectTransform> targetRect;
};

}  // namespace

TEST_F(HoleMaskTest, RoundedMaskBuildsFrameAndFansWithTheirUv) {
  auto m = Rounded();
  ASSERT_EQ(m->Vertices().size(), 40u);   // 8 + 4 · (2 + 6)
  ASSERT_EQ(m->Indices().size(), 32u * 3);  // 8 + 4 · 6
  // Hole in the mask's space: the target sits 60, 40 off the mask's centre.
  EXPECT_EQ(m->inner_lb, Vector2(10, 20));
  EXPECT_EQ(m->inner_rt, Vector2(110, 60));
  EXPECT_EQ(V(*m, 0), Vector2(-540, -960));
  EXPECT_EQ(V(*m, 2), Vector2(540, 960));
  EXPECT_EQ(m->Vertices()[0].uv0, Vector4(0));  // frame vertices keep the default uv
  EXPECT_FLOAT_EQ(RadiusOf(*m), 10);

  // Each arc runs a quarter turn from its start and ends on the other
  // tangent point of its corner.
  const Vector2 ends[4] = {{20, 20}, {10, 50}, {100, 60}, {110, 30}};
  for (int corner = 0; corner < 4; ++corner) {
    int last = 8 + corner * 8 + 7;
    EXPECT_NEAR(V(*m, last).x, ends[corner].x, 1e-3) << corner;
    EXPECT_NEAR(V(*m, last).y, ends[corner].y, 1e-3) << corner;
  }
  // Fan uv0 = (x / w + 0.5, y / h + 0.5) of the position.
  for (int i = 8; i < 40; ++i) {
    const auto& v = m->Vertices()[i];
    EXPECT_NEAR(v.uv0.x, v.position.x / 100 + 0.5f, 1e-5);
    EXPECT_NEAR(v.uv0.y, v.position.y / 40 + 0.5f, 1e-5);
  }
  // First fan triangle: the corner, the arc start, the first arc point.
  EXPECT_EQ(m->Indices()[24], 8);
  EXPECT_EQ(m->Indices()[25], 9);
  EXPECT_EQ(m->Indices()[26], 10);
}

TEST_F(HoleMaskTest, RadiusAndTriangleCountRules) {
  struct Case {
    float radius;
    float r;
  };
  const Case cases[] = {{10, 10}, {4, 25}, {1, 50}, {0, 50}, {-5, 50}, {std::nanf(""), 50}};
  for (const auto& c : cases) {
    auto m = Rounded(c.radius);
    EXPECT_FLOAT_EQ(RadiusOf(*m), c.r) << c.radius;
    EXPECT_GE(m->Radius, 0);
    DestroyImmediate(m->gameObject());
  }
  auto m = Rounded();
  m->TriangleNum = 0;
  m->RebuildImmediate();
  EXPECT_EQ(m->TriangleNum, 1);
  EXPECT_EQ(m->Vertices().size(), 8u + 4 * 3);
  m->TriangleNum = 5000;
  m->RebuildImmediate();
  EXPECT_EQ(m->TriangleNum, 1000);

  // A hole of no width: finite uv (the middle), no division by zero.
  targetRect->SetSizeDelta({0, 40});
  m->TriangleNum = 6;
  m->CalcBounds();
  m->RebuildImmediate();
  for (const auto& v : m->Vertices()) {
    EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
    EXPECT_TRUE(std::isfinite(v.uv0.x) && std::isfinite(v.uv0.y));
  }
  EXPECT_FLOAT_EQ(m->Vertices()[8].uv0.x, 0.5f);
}

TEST_F(HoleMaskTest, ClicksPassOnlyInsideTheTargetAlsoWithoutTheHole) {
  auto m = Rounded();
  EXPECT_EQ(events->HitAt({600, 1000}), target->gameObject());  // through the hole
  EXPECT_EQ(events->HitAt({300, 300}), m->gameObject());
  EXPECT_EQ(events->HitAt({645, 1015}), target->gameObject());  // a rounded-off corner still passes

  m->ShowHollowOut = false;
  m->RebuildImmediate();
  EXPECT_EQ(m->Vertices().size(), 8u);
  EXPECT_EQ(m->Indices().size(), 6u);
  EXPECT_EQ(events->HitAt({600, 1000}), target->gameObject());
}

TEST_F(HoleMaskTest, RoundedMaskGivenItsTargetLateDrawsNothingButBlocks) {
  auto m = Place("mask", {540, 960}, {1080, 1920})->AddComponent<HollowCircleMask>();
  m->SetTarget(targetRect);  // after creation, no realtimeRefresh
  runtime.Tick(0.016f);
  for (const auto& v : m->Vertices()) EXPECT_EQ(v.position, Vector3(0));
  EXPECT_EQ(events->HitAt({300, 300}), m->gameObject());
  EXPECT_EQ(events->HitAt({600, 1000}), target->gameObject());

  m->realtimeRefresh = true;
  runtime.Tick(0.016f);
  EXPECT_EQ(m->inner_rt, Vector2(110, 60));
  targetRect->SetAnchoredPosition(targetRect->anchoredPosition() + Vector2{10, 0});
  runtime.Tick(0.016f);
  EXPECT_EQ(m->inner_rt, Vector2(120, 60));  // follows every frame
}

TEST_F(HoleMaskTest, RectangularMaskHoleFollowsItsTarget) {
  auto m = Place("mask", {540, 960}, {1080, 1920})->AddComponent<HollowOutMask>();
  runtime.Tick(0.016f);
  ASSERT_EQ(m->Vertices().size(), 4u);  // no target: one full quad, every click blocked
  EXPECT_EQ(events->HitAt({600, 1000}), m->gameObject());
  EXPECT_EQ(m->PosOffset(), Vector2(20, 20));

  m->SetTarget(targetRect);  // at once
  EXPECT_EQ(m->_targetMin, Vector3(10, 20, 0));
  EXPECT_EQ(m->_targetMax, Vector3(110, 60, 0));
  m->RebuildImmediate();
  ASSERT_EQ(m->Vertices().size(), 8u);
  EXPECT_EQ(m->Indices().size(), 24u);
  EXPECT_EQ(V(*m, 0), Vector2(-540, 960));
  EXPECT_EQ(V(*m, 4), Vector2(-10, 80));  // 140 x 80 around the 100 x 40 target
  EXPECT_EQ(V(*m, 6), Vector2(130, 0));
  EXPECT_EQ(events->HitAt({600, 1000}), target->gameObject());
  EXPECT_EQ(events->HitAt({545, 1000}), m->gameObject());  // the margin blocks

  runtime.Tick(0.016f);
  int builds = m->RebuildCount();
  runtime.Tick(0.016f);
  runtime.Tick(0.016f);
  EXPECT_EQ(m->RebuildCount(), builds);  // unmoved: no rebuild
  targetRect->SetAnchoredPosition(targetRect->anchoredPosition() + Vector2{5, 0});
  runtime.Tick(0.016f);
  EXPECT_EQ(m->RebuildCount(), builds + 1);
  EXPECT_EQ(m->_targetMax, Vector3(115, 60, 0));

  m->SetTargetProperty(nullptr);  // through the property: next frame
  EXPECT_EQ(m->_targetMax, Vector3(115, 60, 0));
  runtime.Tick(0.016f);
  EXPECT_EQ(m->_targetMax, Vector3(0));
  EXPECT_EQ(m->Vertices().size(), 4u);
}
