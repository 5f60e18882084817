#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/UiFixture.h"
#include "platform/ui/UILineRenderer.h"
#include "uigraphics/UILineControl.h"
#include "uigraphics/UILineDraw.h"
#include "uigraphics/VertexHelperEx.h"

using namespace platform;
using XLine::VertexHelperEx;

namespace {

const Color32 kWhite{255, 255, 255, 255};

Vector2 P(const VertexHelper& vh, int i) {
  const auto& p = vh.Vertices()[static_cast<size_t>(i)].position;
  return {p.x, p.y};
}

void ExpectNear(Vector2 a, Vector2 b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-3) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3) << what;
}

class LineDrawTest : public uitest::UiFixture {};

}  // namespace

TEST(VertexHelperEx, StraightLinesByTable) {
  struct Case {
    std::vector<Vector2> points;
    int quads;
    std::vector<Vector2> firstQuad;  // start + n, end + n, end − n, start − n
  };
  const Case cases[] = {
      {{{0, 0}, {100, 0}, {200, 0}}, 2, {{0, -5}, {100, -5}, {100, 5}, {0, 5}}},
      {{{0, 0}, {0, 100}}, 1, {{5, 0}, {5, 100}, {-5, 100}, {-5, 0}}},
      {{{5, 5}, {5, 5}}, 1, {{5, 5}, {5, 5}, {5, 5}, {5, 5}}},  // coincident: zero width
      {{{5, 5}}, 0, {}},
      {{}, 0, {}},
  };
  for (const auto& c : cases) {
    VertexHelper vh;
    VertexHelperEx::DrawLines(vh, c.points, 10, kWhite);
    ASSERT_EQ(vh.currentVertCount(), 4 * c.quads);
    EXPECT_EQ(vh.currentIndexCount(), 6 * c.quads);
    for (size_t k = 0; k < c.firstQuad.size(); ++k) ExpectNear(P(vh, static_cast<int>(k)), c.firstQuad[k], "corner");
    if (c.quads > 0) {
      const Vector4 uv[4] = {{0, 0, 0, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}};
      for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(vh.Vertices()[k].uv0, uv[k]);
        EXPECT_EQ(vh.Vertices()[k].normal, UIVertex::simpleVert().normal);
      }
    }
  }
  // Three collinear points: the second quad starts where the first ends.
  VertexHelper vh;
  VertexHelperEx::DrawLines(vh, {{0, 0}, {100, 0}, {200, 0}}, 10, kWhite);
  ExpectNear(P(vh, 4), P(vh, 1), "joint");
  ExpectNear(P(vh, 7), P(vh, 2), "joint");
}

TEST(VertexHelperEx, BezierControlsCurveAndPinchedEnds) {
  VertexHelperEx::ConvertBeziers({{0, 0}, {100, 0}, {200, 0}});
  const auto& ctrl = VertexHelperEx::CtrlPoints();
  ASSERT_EQ(ctrl.size(), 4u);
  ExpectNear(ctrl[0], {0, 0}, "c0");
  ExpectNear(ctrl[1], {70, 0}, "c1");
  ExpectNear(ctrl[2], {130, 0}, "c2");
  ExpectNear(ctrl[3], {200, 0}, "c3");
  ASSERT_EQ(VertexHelperEx::Beziers().size(), 2u);

  // A bent chain: the middle controls sit on the line through the point,
  // parallel to the midpoints, at 0.6 of their distance.
  VertexHelperEx::ConvertBeziers({{0, 0}, {100, 100}, {200, 0}});
  ExpectNear(VertexHelperEx::CtrlPoints()[1], {70, 100}, "bent c1");
  ExpectNear(VertexHelperEx::CtrlPoints()[2], {130, 100}, "bent c2");

  VertexHelper vh;
  VertexHelperEx::DrawBeziers(vh, {{0, 0}, {100, 0}, {200, 0}}, 10, 10, kWhite);
  ASSERT_EQ(vh.currentVertCount(), 2 * 10 * 4);
  // Quad k: left[k], left[k+1], right[k+1], right[k]. The chain passes
  // through every point and pinches to zero width at both ends.
  ExpectNear(P(vh, 0), {0, 0}, "start left");
  ExpectNear(P(vh, 3), {0, 0}, "start right");
  ExpectNear(P(vh, 9 * 4 + 1), {100, 5}, "middle left");
  ExpectNear(P(vh, 9 * 4 + 2), {100, -5}, "middle right");
  ExpectNear(P(vh, 10 * 4 + 0), {100, 5}, "second curve starts at the middle");
  ExpectNear(P(vh, 19 * 4 + 1), {200, 0}, "end left");
  ExpectNear(P(vh, 19 * 4 + 2), {200, 0}, "end right");

  struct Count {
    std::vector<Vector2> points;
    int segments;
    int quads;
  };
  const Count counts[] = {
      {{{0, 0}}, 10, 0}, {{{0, 0}, {100, 0}}, 10, 10}, {{{0, 0}, {100, 0}}, 0, 0}, {{{0, 0}, {100, 0}}, -3, 0},
      {{{0, 0}, {50, 50}, {100, 0}, {150, 50}}, 4, 12},
  };
  for (const auto& c : counts) {
    VertexHelper m;
    VertexHelperEx::DrawBeziers(m, c.points, c.segments, 10, kWhite);
    EXPECT_EQ(m.currentVertCount(), 4 * c.quads) << c.points.size() << " points, " << c.segments << " segments";
    for (const auto& v : m.Vertices()) EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
  }
  // Two points: one straight curve with its controls on the ends.
  VertexHelperEx::ConvertBeziers({{0, 0}, {100, 0}});
  const auto& b = VertexHelperEx::Beziers().at(0);
  EXPECT_EQ(b._point1, Vector2(0, 0));
  EXPECT_EQ(b._point2, Vector2(100, 0));
}

TEST(VertexHelperEx, CurveValuesHelpersAndTheFloatConstructor) {
  VertexHelperEx::Bezier b(std::vector<float>{0, 0, 0, 0, 70, 0, 100, 0});
  EXPECT_FLOAT_EQ(b.X(0.5f), 38.75f);
  EXPECT_FLOAT_EQ(b.Y(0.5f), 0);
  EXPECT_FLOAT_EQ(b.SpeedX(0.5f), 127.5f);
  EXPECT_FLOAT_EQ(b.SpeedXY(0.5f), 127.5f);
  EXPECT_FLOAT_EQ(b.SpeedX(0), 0);  // pinched start
  EXPECT_FLOAT_EQ(b.X(1), 100);
  try {
    VertexHelperEx::Bezier bad(std::vector<float>{0, 0, 1, 1, 2, 2, 3});
    FAIL() << "seven values accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "参数数量错误，需要8个参数（4个Vector2）");
  }
  EXPECT_EQ(VertexHelperEx::Direction({0, 0}, {0, 10}), Vector2(0, 1));
  EXPECT_EQ(VertexHelperEx::Direction({0, 0}, {0, 1e-6f}), Vector2(0, 0));
  EXPECT_EQ(VertexHelperEx::Rotate90({1, 2}), Vector2(-2, 1));
  EXPECT_EQ(VertexHelperEx::Rotate90({1, 2}, -1), Vector2(2, -1));
}

TEST_F(LineDrawTest, FollowsItsTargetsEveryFrameAndSkipsAFrameWithADestroyedTarget) {
  auto line = Place("line", {540, 960}, {1080, 1920})->AddComponent<XLine::UILineDraw>();
  auto a = Rect(Place("a", {540, 960}, {10, 10}));
  auto b = Rect(Place("b", {640, 960}, {10, 10}));
  auto c = Rect(Place("c", {740, 960}, {10, 10}));
  line->AddTargets({a, b, c});
  EXPECT_EQ(line->Count(), 3);
  runtime.Tick(0.016f);
  ASSERT_EQ(line->Vertices().size(), 8u);  // two straight quads
  EXPECT_EQ(line->_points, (std::vector<Vector2>{{0, 0}, {100, 0}, {200, 0}}));
  int builds = line->RebuildCount();
  runtime.Tick(0.016f);
  EXPECT_GE(line->RebuildCount(), builds + 1);  // rebuilt every frame

  line->openBezier = true;
  runtime.Tick(0.016f);
  EXPECT_EQ(line->Vertices().size(), 2u * 10 * 4);
  auto kept = line->Vertices();

  LogCapture log;
  DestroyImmediate(b->gameObject());
  runtime.Tick(0.016f);
  EXPECT_TRUE(log.Contains(LogType::Error, "UILineDraw: target 1 is missing or destroyed"));
  EXPECT_EQ(line->Vertices(), kept);
  EXPECT_EQ(line->_points.size(), 3u);

  line->RemoveTarget(b);
  line->segments = 0;
  runtime.Tick(0.016f);
  EXPECT_TRUE(line->Vertices().empty());  // no segments: no curve
  line->realTimeUpdate = false;
  line->ClearTargets();
  runtime.Tick(0.016f);
  EXPECT_EQ(line->_points.size(), 2u);  // points stay as last read
}

TEST_F(LineDrawTest, LineControlHandsOverOnlyOnMovementOrACountChange) {
  auto go = Place("line", {540, 960}, {100, 100});
  auto lr = go->AddComponent<UILineRenderer>();
  auto control = go->AddComponent<UILineControl>();
  ASSERT_EQ(control->LineRenderer(), lr);
  auto a = Rect(Place("a", {600, 1000}, {10, 10}));
  auto b = Rect(Place("b", {700, 1000}, {10, 10}));
  control->AddTarget(a);
  runtime.Tick(0.016f);
  ASSERT_EQ(lr->HandOvers(), 1);
  // Canvas-local point of each target's point at the own pivot (0.5, 0.5).
  ASSERT_EQ(lr->Points().size(), 1u);
  EXPECT_NEAR(lr->Points()[0].x, 60.5f, 1e-3);
  EXPECT_NEAR(lr->Points()[0].y, 40.5f, 1e-3);
  EXPECT_FALSE(lr->RelativeSize());
  EXPECT_TRUE(lr->drivenExternally());

  runtime.Tick(0.016f);
  EXPECT_EQ(lr->HandOvers(), 1);  // nothing moved
  control->AddTarget(b);
  runtime.Tick(0.016f);
  EXPECT_EQ(lr->HandOvers(), 2);  // a new target
  a->SetAnchoredPosition(a->anchoredPosition() + Vector2{1e-6f, 0});
  runtime.Tick(0.016f);
  EXPECT_EQ(lr->HandOvers(), 2);  // below the movement threshold
  a->SetAnchoredPosition(a->anchoredPosition() + Vector2{3, 0});
  runtime.Tick(0.016f);
  EXPECT_EQ(lr->HandOvers(), 3);

  control->useAnchoredPosition = true;
  a->SetAnchoredPosition({7, 8});
  runtime.Tick(0.016f);
  EXPECT_EQ(lr->Points()[0], Vector2(7, 8));

  LogCapture log;
  DestroyImmediate(b->gameObject());
  control->AddTarget(a);
  runtime.Tick(0.016f);
  EXPECT_TRUE(log.Contains(LogType::Error, "UILineControl: target 1 is missing or destroyed"));
  EXPECT_EQ(lr->Points()[1], Vector2(0, 0));

  control->SetResolution(4);
  EXPECT_FLOAT_EQ(control->GetResolution(), 4);
  EXPECT_GE(lr->AllDirtyCount(), 1);
  control->SetLineRenderer(nullptr);
  EXPECT_FLOAT_EQ(control->GetResolution(), 0);
}

TEST_F(LineDrawTest, LineControlWithoutACanvasWorksOnlyInAnchoredMode) {
  auto go = GameObject::CreateWithRectTransform("loose");
  auto lr = go->AddComponent<UILineRenderer>();
  auto control = go->AddComponent<UILineControl>();
  auto target = GameObject::CreateWithRectTransform("t");
  Rect(target)->SetAnchoredPosition({3, 4});
  control->AddTarget(Rect(target));
  LogCapture log;
  runtime.Tick(0.016f);
  EXPECT_TRUE(log.Contains(LogType::Error, "no parent canvas"));
  EXPECT_EQ(lr->HandOvers(), 0);
  control->useAnchoredPosition = true;
  runtime.Tick(0.016f);
  ASSERT_EQ(lr->HandOvers(), 1);
  EXPECT_EQ(lr->Points()[0], Vector2(3, 4));
}
