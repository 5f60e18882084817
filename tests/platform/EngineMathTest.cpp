#include <gtest/gtest.h>

#include <cmath>

#include "platform/EngineMath.h"
#include "platform/Log.h"

using namespace platform;
namespace em = platform::EngineMath;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Independent rotation matrices for a left-handed, Y-up world.
glm::mat3 Rx(float d) {
  float r = d * em::Deg2Rad, c = std::cos(r), s = std::sin(r);
  return glm::transpose(glm::mat3(1, 0, 0, 0, c, -s, 0, s, c));
}
glm::mat3 Ry(float d) {
  float r = d * em::Deg2Rad, c = std::cos(r), s = std::sin(r);
  return glm::transpose(glm::mat3(c, 0, s, 0, 1, 0, -s, 0, c));
}
glm::mat3 Rz(float d) {
  float r = d * em::Deg2Rad, c = std::cos(r), s = std::sin(r);
  return glm::transpose(glm::mat3(c, -s, 0, s, c, 0, 0, 0, 1));
}

TEST(EngineMath, EulerTurnsTheAxesTheEngineWay) {
  ExpectNear(em::Euler(0, 90, 0) * em::kForward, em::kRight);  // yaw right
  ExpectNear(em::Euler(90, 0, 0) * em::kForward, {0, -1, 0});  // pitch down
  ExpectNear(em::Euler(0, 0, 90) * em::kRight, em::kUp);       // roll left
  // Z first, then X, then Y.
  const Vector3 v{0.3f, -1.2f, 2.0f};
  for (Vector3 e : {Vector3{30, 45, 60}, Vector3{-70, 200, 15}, Vector3{120, -33, 275}})
    ExpectNear(em::Euler(e) * v, Ry(e.y) * Rx(e.x) * Rz(e.z) * v);
}

TEST(EngineMath, EulerAnglesReadBackInTheEngineRange) {
  struct Case {
    Vector3 in, out;
  };
  const std::vector<Case> cases = {
      {{-30, 0, 0}, {330, 0, 0}},  {{0, -90, 0}, {0, 270, 0}},   {{10, 20, 30}, {10, 20, 30}},
      {{0, 0, -45}, {0, 0, 315}},  {{0, 360, 0}, {0, 0, 0}},     {{90, 30, 0}, {90, 30, 0}},
      {{-90, 0, 0}, {270, 0, 0}},  {{45, 180, 10}, {45, 180, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
    Vector3 got = em::ToEulerAngles(em::Euler(c.in));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(got[i], 0.0f);
      EXPECT_LT(got[i], 360.0f);
    }
    // Near 0/360 either reading is the same angle.
    for (int i = 0; i < 3; ++i) {
      float d = std::fabs(got[i] - c.out[i]);
      EXPECT_LT(std::min(d, 360.0f - d), 0.05f) << "axis " << i << " got " << got[i];
    }
  }
  // Beyond pitch 90 the reading differs but names the same rotation.
  Quaternion q = em::Euler(100, 20, 30);
  EXPECT_LT(em::Angle(em::Euler(em::ToEulerAngles(q)), q), 0.01f);
}

TEST(EngineMath, LookRotation) {
  ExpectNear(em::ToEulerAngles(em::LookRotation({1, 0, 0})), {0, 90, 0});
  ExpectNear(em::ToEulerAngles(em::LookRotation({0, 0, -1})), {0, 180, 0}, 1e-3f);
  ExpectNear(em::LookRotation({0, 0, 5}) * em::kUp, em::kUp);
  Quaternion q = em::LookRotation({1, 1, 1}, {0, 1, 0});
  ExpectNear(q * em::kForward, glm::normalize(Vector3(1, 1, 1)));
  EXPECT_NEAR((q * em::kRight).y, 0.0f, 1e-5f) << "no roll: right stays level";
  // Parallel to up: the shortest turn from +Z.
  ExpectNear(em::LookRotation({0, 3, 0}) * em::kForward, em::kUp);
  LogCapture cap;
  Quaternion id = em::LookRotation({0, 0, 0});
  EXPECT_EQ(id, Quaternion(1, 0, 0, 0));
  EXPECT_TRUE(cap.Contains("Look rotation viewing vector is zero"));
}

TEST(EngineMath, MatricesAndHelpers) {
  Matrix4x4 m = em::TRS({1, 2, 3}, em::Euler(0, 90, 0), {2, 1, 1});
  ExpectNear(em::MultiplyPoint(m, {1, 0, 0}), {1, 2, 1});  // scaled x, turned to -z, moved
  ExpectNear(em::MultiplyPoint(em::Inverse(m), em::MultiplyPoint(m, {0.5f, -2, 7})), {0.5f, -2, 7});
  ExpectNear(em::Normalize({0, 3, 4}), {0, 0.6f, 0.8f});
  EXPECT_EQ(em::Normalize({1e-6f, 0, 0}), Vector3(0));
  EXPECT_FLOAT_EQ(em::Repeat360(-1e-7f), 0.0f);
  EXPECT_NEAR(em::Angle(em::Euler(0, 0, 0), em::Euler(0, 90, 0)), 90.0f, 1e-3f);
  // Ten degrees a step toward a quarter turn: 80 left after one step.
  Quaternion from = em::Euler(0, 0, 0), to = em::Euler(0, 90, 0);
  EXPECT_NEAR(em::Angle(em::RotateTowards(from, to, 10), to), 80.0f, 1e-2f);
  EXPECT_EQ(em::RotateTowards(to, to, 10), to);
}

}  // namespace

TEST(EngineMath, ApproximatelyScalesWithMagnitude) {
  EXPECT_TRUE(em::Approximately(1080, 1080.00005f));
  EXPECT_FALSE(em::Approximately(1080, 1080.01f));
  EXPECT_TRUE(em::Approximately(0, 0));
  EXPECT_FALSE(em::Approximately(0, 1e-30f));
  EXPECT_FALSE(em::Approximately(1, NAN));
}
