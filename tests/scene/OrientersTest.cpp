/*
 * Places a camera and an object, runs frames through the shared scene fixture, and checks which
 * way four orienting components leave the object's forward or z angle. Three of them take their
 * aim from the main camera and log an error when there is none; the fourth copies another object's
 * forward. Expected directions follow from the placed positions, so camera and object have to be
 * in place before the step that is checked.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SceneFixture.h"
#include "platform/EngineMath.h"
#include "scene/CollisionAdjust.h"
#include "scene/CollisionUpAdjust.h"
#include "scene/LookAtCamera.h"
#include "scene/RotationFollow.h"

using namespace platform;

namespace {

class OrientersTest : public scenetest::SceneFixture {};

TEST_F(OrientersTest, LookAtCameraTiltsTowardTheCameraHeightAndDepthOnly) {
  auto cam = MainCamera({30, 10, -10});
  auto go = Obj("label", {0, 0, 0});
  auto look = go->AddComponent<LookAtCamera>();
  EXPECT_EQ(look->cam, cam);  // taken when created
  Step();                     // started: turned once
  const Vector3 f = go->transform()->forward();
  // The camera's x of 30 is dropped, which leaves about (0, 0.707, -0.707).
  const Vector3 expected = EngineMath::Normalize({0, 10, -10});  // own x, camera y and z
  EXPECT_NEAR(f.x, expected.x, 1e-5f);
  EXPECT_NEAR(f.y, expected.y, 1e-5f);
  EXPECT_NEAR(f.z, expected.z, 1e-5f);

  cam->transform()->SetPosition({0, -10, -10});
  Step();
  EXPECT_NEAR(go->transform()->forward().y, expected.y, 1e-5f) << "no turn without update";
  look->update = true;
  Step();
  EXPECT_NEAR(go->transform()->forward().y, -expected.y, 1e-5f);
}

TEST_F(OrientersTest, WithoutACameraEachOrienterSkipsItsTurnWithOneError) {
  auto a = Obj("a")->AddComponent<LookAtCamera>();
  a->update = true;
  Obj("b")->AddComponent<CollisionAdjust>();
  Obj("c")->AddComponent<CollisionUpAdjust>();
  Step(4);
  // Four steps, three components, three errors: each one reports the missing camera once and not
  // on every frame.
  EXPECT_EQ(logs.Count(LogType::Error), 3u);

  // A destroyed camera reads as none.
  auto cam = MainCamera();
  auto d = Obj("d")->AddComponent<LookAtCamera>();
  Step();
  DestroyImmediate(cam->gameObject());
  // No step follows the clearing, so only the two direct calls can log, and the second stays
  // silent.
  logs.Clear();
  d->UpdateDir();
  d->UpdateDir();
  EXPECT_EQ(logs.Count(LogType::Error), 1u);
}

TEST_F(OrientersTest, CollisionAdjustFacesTheCameraAfterEveryFrame) {
  auto cam = MainCamera({0, 0, -10});
  auto go = Obj("hit", {0, 0, 0});
  go->AddComponent<CollisionAdjust>();
  EXPECT_NEAR(go->transform()->forward().z, -1, 1e-5f);  // when enabled
  cam->transform()->SetPosition({10, 0, 0});
  Step();
  EXPECT_NEAR(go->transform()->forward().x, 1, 1e-5f);
}

TEST_F(OrientersTest, CollisionUpAdjustTurnsAboutLocalZWithTheNegativeFold) {
  // The camera's place in the object's own plane gives a = atan2(y, x); a
  // negative a becomes 180 - a; the turn about z is a - 90.
  struct Case {
    Vector3 camera;
    // Angles read back as 0 to 360, so a turn of -90 shows as 270.
    float zDegrees;
  } cases[] = {
      {{0, 10, 0}, 0},      // a = 90
      {{10, 0, 0}, 270},    // a = 0: -90
      {{-10, 0, 0}, 90},    // a = 180
      {{10, -5.7735f, 0}, 120},  // a = -30 folds to 210: 120
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zDegrees);
    auto cam = MainCamera(c.camera);
    auto go = Obj("bar", {0, 0, 0});
    go->AddComponent<CollisionUpAdjust>();
    go->transform()->SetLocalEulerAngles({0, 0, 33});  // reset before each measure
    Step();
    EXPECT_NEAR(go->transform()->localEulerAngles().z, c.zDegrees, 1e-2f);
    DestroyImmediate(go);
    // Removed at once, so that the next case measures against its own camera alone.
    DestroyImmediate(cam->gameObject());
  }
}

TEST_F(OrientersTest, RotationFollowCopiesTheForwardWhileTheTargetLives) {
  auto leader = Obj("leader");
  leader->transform()->SetForward({1, 0, 1});
  auto go = Obj("follower");
  auto rf = go->AddComponent<RotationFollow>();
  Step();
  EXPECT_NEAR(go->transform()->forward().z, 1, 1e-5f);  // nothing to follow yet
  rf->SetFollow(leader->transform());
  Step();
  EXPECT_NEAR(go->transform()->forward().x, std::sqrt(0.5f), 1e-5f);
  // With the leader gone the follower keeps its last forward, x = sqrt(0.5), about 0.707.
  DestroyImmediate(leader);
  Step();
  EXPECT_NEAR(go->transform()->forward().x, std::sqrt(0.5f), 1e-5f);
}

}  // namespace
