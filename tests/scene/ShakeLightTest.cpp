// The lightning line: bolt shape on a seeded random source, the redraw
// cadence, the width flash, and what disabling touches.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Renderers.h"
#include "platform/Runtime.h"
#include "platform/Transform.h"
#include "platform/Tween.h"
#include "scene/ShakeLight.h"

using namespace platform;

namespace {

class ShakeLightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Random::InitState(7);
    fx = GameObject::Create("Bolt");
    line = fx->AddComponent<LineRenderer>();
    bolt = fx->AddComponent<ShakeLight>();
    target = GameObject::Create("Enemy")->transform();
    Frame();  // starts
  }
  void Frame(float dt = 0.02f) { rt.Tick(dt); }

  Runtime rt;
  std::shared_ptr<GameObject> fx;
  std::shared_ptr<LineRenderer> line;
  std::shared_ptr<ShakeLight> bolt;
  std::shared_ptr<Transform> target;
};

TEST_F(ShakeLightTest, BoltPointsFollowTheSpacingRuleAndEndOnTheTarget) {
  target->SetPosition({40, 0, 0});
  bolt->StartLight(target);
  Frame();
  EXPECT_EQ(line->positionCount(), 31);
  EXPECT_FLOAT_EQ(bolt->m_pointDis, 40.0f / 30);
  EXPECT_EQ(line->GetPosition(30), Vector3(40, 0, 0));
  // One sign per bolt, each offset within [0, A] with |A| <= m_MaxnoiseRange.
  int positive = 0, negative = 0;
  for (int i = 0; i < 30; ++i) {
    Vector3 offset = line->GetPosition(i) - Vector3(bolt->m_pointDis * i, 0, 0);
    for (float c : {offset.x, offset.y, offset.z}) {
      EXPECT_LE(std::abs(c), 1.0f + 1e-5f) << i;
      positive += c > 0;
      negative += c < 0;
    }
  }
  EXPECT_TRUE(positive == 0 || negative == 0);

  target->SetPosition({2, 0, 0});
  for (int f = 0; f < 6; ++f) Frame();  // the next redraw is 6 frames on
  EXPECT_EQ(line->positionCount(), 3);  // ceil(2 / 1.333) = 2 points plus the end
  EXPECT_FLOAT_EQ(bolt->m_pointDis, 40.0f / 30);
  EXPECT_EQ(line->GetPosition(2), Vector3(2, 0, 0));
}

TEST_F(ShakeLightTest, RedrawsTheFrameAfterStartThenEverySixthFrame) {
  target->SetPosition({10, 0, 0});
  bolt->StartLight(target);
  std::vector<int> redraws;
  std::vector<Vector3> last = line->GetPositions();
  for (int f = 1; f <= 13; ++f) {
    Frame();
    if (line->GetPositions() != last) redraws.push_back(f);
    last = line->GetPositions();
  }
  EXPECT_EQ(redraws, (std::vector<int>{1, 7, 13}));
}

TEST_F(ShakeLightTest, ShowFlashesStartThenEndWidthAndIgnoresItsWidthArgument) {
  bolt->StartLight(target);
  bolt->Show(5, 1.2f);
  EXPECT_EQ(Tweens::ActiveCount(), 4u);
  struct Sample {
    float at, start, end;
  };
  // d = 0.2: start up over [0, 0.2], down over [0.4, 0.8]; end up over
  // [0.2, 0.4], down over [0.6, 1.0].
  const Sample samples[] = {{0.2f, 2, 0}, {0.4f, 2, 2}, {0.8f, 0, -1}, {1.0f, 0, 0}};
  float t = 0;
  for (const auto& s : samples) {
    while (t < s.at - 1e-4f) {
      Frame(0.02f);
      t += 0.02f;
    }
    // Frame sums fall a hair short of the peaks, where the out-exponential
    // ease is 1 - 2^-10 just before its end.
    EXPECT_NEAR(line->startWidth, s.start, 4e-3) << s.at;
    if (s.end >= 0) {
      EXPECT_NEAR(line->endWidth, s.end, 4e-3) << s.at;
    }
  }
  Frame();
  EXPECT_EQ(line->startWidth, 0);
  EXPECT_EQ(line->endWidth, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(ShakeLightTest, ASecondShowCompletesTheFlashZeroesTheWidthsAndRestarts) {
  bolt->Show(0, 1.2f);
  for (int f = 0; f < 15; ++f) Frame();  // 0.3 s in
  bolt->Show(0, 1.2f);
  EXPECT_EQ(line->startWidth, 0);
  EXPECT_EQ(line->endWidth, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 4u);
  for (int f = 0; f < 10; ++f) Frame();
  EXPECT_NEAR(line->startWidth, 2, 4e-3);
}

TEST_F(ShakeLightTest, DisablingKillsWithoutCompletingAndResetsOnlyADescendantTarget) {
  auto child = GameObject::Create("End", fx->transform())->transform();
  child->SetLocalPosition({5, 5, 0});
  target->SetPosition({7, 0, 0});
  bolt->StartLight(target);
  bolt->Show(0, 1.2f);
  for (int f = 0; f < 5; ++f) Frame();
  const float width = line->startWidth;
  bolt->SetEnabled(false);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
  EXPECT_EQ(line->startWidth, width);  // not completed to the end value
  EXPECT_EQ(target->position(), Vector3(7, 0, 0));  // an outside target stays
  bolt->SetEnabled(true);
  EXPECT_EQ(line->startWidth, 0);
  bolt->StartLight(child);
  bolt->SetEnabled(false);
  EXPECT_EQ(child->localPosition(), Vector3(0));
}

TEST_F(ShakeLightTest, AMissingTargetSkipsRedrawsWithOneErrorAndKeepsThePoints) {
  LogCapture log;
  bolt->Show(0, 0.6f);  // before any StartLight: no target
  for (int f = 0; f < 20; ++f) Frame();
  EXPECT_EQ(log.Count(LogType::Error), 1u);
  target->SetPosition({4, 0, 0});
  bolt->StartLight(target);
  Frame();
  ASSERT_GT(line->positionCount(), 1);
  auto kept = line->GetPositions();
  DestroyImmediate(target->gameObject());
  for (int f = 0; f < 12; ++f) Frame();
  EXPECT_EQ(line->GetPositions(), kept);
  EXPECT_TRUE(bolt->m_isLighting);
  EXPECT_EQ(log.Count(LogType::Error), 2u);
}

TEST_F(ShakeLightTest, AMaxLineCountBelowOneCountsAsOneWithOneWarning) {
  LogCapture log;
  bolt->m_MaxLineCount = 0;
  target->SetPosition({3, 0, 0});
  bolt->StartLight(target);
  for (int f = 0; f < 13; ++f) Frame();
  EXPECT_EQ(line->positionCount(), 2);
  EXPECT_FLOAT_EQ(bolt->m_pointDis, 3);
  EXPECT_EQ(log.Count(LogType::Warning), 1u);
}

}  // namespace
