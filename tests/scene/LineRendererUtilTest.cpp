// The target line's curve and marching ants, and the fence line's collider.
#include <gtest/gtest.h>

#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/Renderers.h"
#include "platform/Runtime.h"
#include "platform/Shader.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "scene/LineFenceRange.h"
#include "scene/LineRendererUtil.h"

using namespace platform;
using Quor::LineRendererUtil;

namespace {

// EXPECT rather than ASSERT lets a loop go on to its later cases, and the label tells which check
// failed.
void ExpectNear(Vector3 a, Vector3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-5) << what;
  EXPECT_NEAR(a.y, b.y, 1e-5) << what;
  EXPECT_NEAR(a.z, b.z, 1e-5) << what;
}

// The weights are written out here, apart from the code under test. At t = 0.5 they are 1/4, 1/2,
// 1/4 for the quadratic and 1/8, 3/8, 3/8, 1/8 for the cubic.
TEST(LineRendererUtil, BezierOverloadsMatchTheirClosedForms) {
  const Vector3 a{0, 0, 0}, b{2, 4, 0}, c{4, 0, 2}, d{6, -4, 0};
  for (float t : {0.0f, 0.5f, 1.0f}) {
    const float u = 1 - t;
    ExpectNear(LineRendererUtil::Bezier(a, b, t), a * u + b * t, "linear");
    ExpectNear(LineRendererUtil::Bezier(a, b, c, t), a * (u * u) + b * (2 * u * t) + c * (t * t), "quadratic");
    ExpectNear(LineRendererUtil::Bezier(a, b, c, d, t),
               a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t), "cubic");
  }
  // t = 2 gives a * -1 + b * 2 = (4, 8, 0); a result clamped to t = 1 would be b, (2, 4, 0).
  ExpectNear(LineRendererUtil::Bezier(a, b, 2.0f), {4, 8, 0}, "unclamped");
}

class LineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Shader::Install("Line/Dash");
    go = GameObject::Create("Line");
    // Inactive until Activate(), so that a test can set fields such as nodeCount or
    // openMarchingAnts before the component wakes.
    go->SetActive(false);
    line = go->AddComponent<LineRenderer>();
    line->SetMaterial(Material::Create(Shader::Find("Line/Dash")));
    util = go->AddComponent<LineRendererUtil>();
    start = GameObject::Create("Start")->transform();
    goal = GameObject::Create("Goal")->transform();
  }
  void TearDown() override {
    // The shader and the time scale are set through static calls and not held by the fixture, so
    // they are put back by hand; a scale left at 0 would stop game time.
    Shader::UninstallAll();
    Time::SetTimeScale(1);
  }
  void Activate() { go->SetActive(true); }

  Runtime rt;
  std::shared_ptr<GameObject> go;
  std::shared_ptr<LineRenderer> line;
  std::shared_ptr<LineRendererUtil> util;
  std::shared_ptr<Transform> start, goal;
};

// With both ends at height 3 the control point is (5, 6, 0), and the middle is 3 / 4 + 6 / 2 + 3 /
// 4 = 4.5. Negative heights bend the curve down by the same rule.
TEST_F(LineTest, TheCurveArchesThroughTheLiftedControlPoint) {
  struct Case {
    float h0, h1;
    Vector3 mid;  // point 1 of 2 segments
  };
  // Control (start + end) / 2 * (1, 2, 1); the midpoint of the curve lies
  // halfway between the chord's middle and the control point.
  const Case cases[] = {{0, 0, {5, 0, 0}}, {3, 3, {5, 4.5f, 0}}, {-2, -2, {5, -3, 0}}};
  Activate();
  for (const auto& c : cases) {
    start->SetPosition({0, c.h0, 0});
    goal->SetPosition({10, c.h1, 0});
    // The start is handed over again for each case because its position is read at this call and
    // not tracked afterwards.
    util->SetStartTarget(start);
    util->SetFollowTarget(goal);
    rt.Tick(0.02f);
    ASSERT_EQ(line->positionCount(), 3);
    ExpectNear(line->GetPosition(0), start->position(), "start");
    ExpectNear(line->GetPosition(1), c.mid, "middle");
    ExpectNear(line->GetPosition(2), goal->position(), "end");
    // Halving the sum and doubling the height cancel out, so the control height is h0 + h1.
    EXPECT_EQ(util->centerPos.y, c.h0 + c.h1);
  }
}

TEST_F(LineTest, SetStartTargetPlacesEveryPointThereAndDoesNotFollowIt) {
  Activate();
  start->SetPosition({1, 2, 3});
  util->SetStartTarget(start);
  for (const auto& p : line->GetPositions()) EXPECT_EQ(p, Vector3(1, 2, 3));
  start->SetPosition({9, 9, 9});
  goal->SetPosition({1, 2, 3});
  util->SetFollowTarget(goal);
  rt.Tick(0.02f);
  EXPECT_EQ(line->GetPosition(0), Vector3(1, 2, 3));
}

TEST_F(LineTest, MarchingAntsTileByLengthAndStepOnGameTime) {
  util->openMarchingAnts = true;
  Activate();
  const int mainTex = Shader::PropertyToID("_MainTex");
  EXPECT_EQ(line->material()->GetTextureScale(mainTex), Vector2(20, 1));
  goal->SetPosition({10, 0, 0});
  util->SetFollowTarget(goal);
  for (int f = 0; f < 3; ++f) rt.Tick(0.01f);  // 0.03 s: one step
  EXPECT_FLOAT_EQ(line->material()->GetTextureScale("_MainTex").x, 5);  // 10 units at density 0.5
  EXPECT_NEAR(line->material()->GetTextureOffset("_MainTex").x, 0.04f, 1e-6);
  // Nine frames in all make 0.09 s and three steps, 3 * 0.04 = 0.12.
  for (int f = 0; f < 6; ++f) rt.Tick(0.01f);
  EXPECT_NEAR(util->_offset.x, 0.12f, 1e-5);
  Time::SetTimeScale(0);
  // 0.2 s of real time would bring several more steps, but game time stands still at scale 0.
  for (int f = 0; f < 20; ++f) rt.Tick(0.01f);
  EXPECT_NEAR(util->_offset.x, 0.12f, 1e-5);
}

TEST_F(LineTest, ClearHidesTheLineUntilBothAreEnabledAgain) {
  Activate();
  goal->SetPosition({4, 0, 0});
  util->SetFollowTarget(goal);
  rt.Tick(0.02f);
  util->Clear();
  for (const auto& p : line->GetPositions()) EXPECT_EQ(p, Vector3(0));
  EXPECT_FALSE(util->enabled());
  EXPECT_FALSE(line->enabled());
  // A new target does not switch the component back on, so the tick leaves the zeros from Clear()
  // in place.
  util->SetFollowTarget(goal);
  rt.Tick(0.02f);
  EXPECT_EQ(line->GetPosition(2), Vector3(0));  // still hidden and idle
  util->SetEnabled(true);
  line->SetEnabled(true);
  rt.Tick(0.02f);
  EXPECT_EQ(line->GetPosition(2), Vector3(4, 0, 0));
}

// The line has nodeCount + 1 points: three for the 2 segments above, one here. The exact
// comparison would also fail if dividing by the zero count gave NaN.
TEST_F(LineTest, NodeCountZeroDrawsTheSingleStartPoint) {
  util->nodeCount = 0;
  Activate();
  start->SetPosition({2, 2, 0});
  util->SetStartTarget(start);
  goal->SetPosition({8, 0, 0});
  util->SetFollowTarget(goal);
  rt.Tick(0.02f);
  ASSERT_EQ(line->positionCount(), 1);
  EXPECT_EQ(line->GetPosition(0), Vector3(2, 2, 0));
}

TEST(LineFenceRange, LinePointsBecomeColliderPointsInOrderWithoutZ) {
  Runtime rt;
  auto go = GameObject::Create("Fence");
  auto fence = go->AddComponent<LineFenceRange>();
  fence->lineRenderer = go->AddComponent<LineRenderer>();
  auto colliderObj = GameObject::Create("Edge");
  fence->edgeCollider2D = colliderObj->AddComponent<EdgeCollider2D>();
  fence->spriteRenderer = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
  fence->lineRenderer->SetPositions({{0, 0, 5}, {1, 2, 6}, {3, 1, 7}, {-1, 4, 8}});
  fence->SetEdgeColliderPoints();
  const std::vector<Vector2> expected = {{0, 0}, {1, 2}, {3, 1}, {-1, 4}};
  EXPECT_EQ(fence->points, expected);
  EXPECT_EQ(fence->edgeCollider2D->points(), expected);
  EXPECT_EQ(fence->edgeCollider2D->edgeCount(), 3);

  // An empty line must give 0 edges, not pointCount - 1 = -1.
  fence->ResetPoint();
  EXPECT_TRUE(fence->points.empty());
  EXPECT_EQ(fence->edgeCollider2D->pointCount(), 0);
  EXPECT_EQ(fence->edgeCollider2D->edgeCount(), 0);
  EXPECT_EQ(fence->lineRenderer->positionCount(), 0);

  // The default argument is false. Fence, collider and sprite sit on separate objects, so each has
  // to be switched.
  fence->SetObjActive();
  EXPECT_FALSE(go->activeSelf());
  EXPECT_FALSE(colliderObj->activeSelf());
  EXPECT_FALSE(fence->spriteRenderer->gameObject()->activeSelf());
  fence->SetObjActive(true);
  EXPECT_TRUE(colliderObj->activeSelf());
}

}  // namespace
