#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/EngineMath.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/Tween.h"
#include "platform/lua/LuaBind.h"
#include "platform/ui/UiFixture.h"
#include "scene/CameraController.h"
#include "support/LuaText.h"

using namespace platform;

namespace {

constexpr int kEnemyLayer = 8;
constexpr int kTerrainLayer = 9;

// A rig at the origin with a perspective child camera above and behind it,
// an enemy sphere on the rig, a ground box under it, a UI panel in the top
// left corner of the 1920 x 1080 screen, and scripted pointer input.
class CameraControllerTest : public uitest::UiFixture {
 protected:
  void SetUp() override {
    panel = PlaceImage("panel", {100, 1000}, {200, 160});
    rig = GameObject::Create("Rig");
    auto camObj = GameObject::Create("Camera", rig->transform());
    camera = camObj->AddComponent<Camera>();
    enemy = GameObject::Create("Enemy");
    enemy->SetLayer(kEnemyLayer);
    enemy->AddComponent<SphereCollider>()->radius = 3;
    ground = GameObject::Create("Ground");
    ground->SetLayer(kTerrainLayer);
    auto box = ground->AddComponent<BoxCollider>();
    box->size = {400, 1, 400};
    ground->transform()->SetPosition({0, -1, 0});

    cc = rig->AddComponent<CameraController>();
    cc->cam = camera;
    cc->minZoomPos = {0, 30, -30};
    cc->maxZoomPos = {0, 80, -120};
    cc->enemyLayerMask = 1 << kEnemyLayer;
    cc->terrainLayerMask = 1 << kTerrainLayer;
    cc->RegisterHitEnemy([this](std::vector<RaycastHit> hits) { enemyCalls.push_back(hits); }, false);
    cc->RegisterHitTerrain([this](std::vector<RaycastHit> hits) { terrainCalls.push_back(hits); });
    Frame();  // starts: zoom 80, camera placed
  }
  void TearDown() override { Input::Reset(); }

  void Frame(float dt = 0.02f) { runtime.Tick(dt); }
  // Screen point of a world point.
  Vector2 ScreenOf(Vector3 world) const {
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  Vector2 OnEnemy() const { return ScreenOf({0, 0, 0}); }
  Vector2 OnGround() const { return ScreenOf({30, -0.5f, 30}); }
  float Yaw() const { return rig->transform()->eulerAngles().y; }

  // Press, hold for the given frame times, release; each at `at`.
  void Click(Vector2 at, std::vector<float> holds, Vector2 releaseAt) {
    Input::PointerDown(at);
    Frame();
    for (float dt : holds) Frame(dt);
    Input::PointerUp(releaseAt);
    Frame();
  }

  std::shared_ptr<Image> panel;
  std::shared_ptr<GameObject> rig, enemy, ground;
  std::shared_ptr<Camera> camera;
  std::shared_ptr<CameraController> cc;
  std::vector<std::vector<RaycastHit>> enemyCalls, terrainCalls;
};

}  // namespace

TEST_F(CameraControllerTest, TapsBecomeEnemyAndTerrainPicks) {
  ASSERT_FLOAT_EQ(cc->GetCurZoom(), 80);
  struct Case {
    const char* name;
    bool clickMode;
    bool dragSwitches;
    std::vector<float> holds;
    bool pressOnEnemy, releaseOnEnemy;
    int enemy, terrain;
  };
  const std::vector<Case> cases = {
      {"short tap on ground", false, true, {0.25f}, false, false, 0, 1},
      {"0.3f held is above 0.3", false, true, {0.3f}, false, false, 0, 0},
      {"long hold on ground", false, true, {0.2f, 0.2f}, false, false, 0, 0},
      {"press on enemy fires at once", false, true, {0.25f}, true, true, 1, 1},
      {"click on the same enemy", true, true, {0.25f}, true, true, 1, 1},
      {"click released on the ground", true, true, {0.25f}, true, false, 0, 1},
      {"click held 0.5 s", true, true, {0.25f, 0.25f}, true, true, 0, 0},
      {"drag switches off: no hold time", true, false, {0.5f, 0.5f}, true, true, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cc->RegisterHitEnemy(cc->hitEnemyCall, c.clickMode);
    cc->ChangeTouchRotateEnable(c.dragSwitches);
    enemyCalls.clear();
    terrainCalls.clear();
    Vector2 press = c.pressOnEnemy ? OnEnemy() : OnGround();
    Vector2 release = c.releaseOnEnemy ? OnEnemy() : OnGround();
    Input::PointerDown(press);
    Frame();
    EXPECT_EQ(enemyCalls.size(), c.pressOnEnemy && !c.clickMode ? 1u : 0u) << "on the press frame";
    for (float dt : c.holds) {
      Input::PointerMove(press);
      Frame(dt);
    }
    Input::PointerUp(release);
    Frame();
    EXPECT_EQ(static_cast<int>(enemyCalls.size()), c.enemy);
    EXPECT_EQ(static_cast<int>(terrainCalls.size()), c.terrain);
    for (const auto& hits : enemyCalls) {
      ASSERT_FALSE(hits.empty());
      EXPECT_EQ(hits[0].gameObject(), enemy);
    }
    for (const auto& hits : terrainCalls) {
      ASSERT_EQ(hits.size(), 1u);
      EXPECT_EQ(hits[0].gameObject(), ground);
    }
    Frame(1);
  }
}

TEST_F(CameraControllerTest, AStaleClickObjectNeverMatchesALaterRelease) {
  cc->RegisterHitEnemy(cc->hitEnemyCall, true);
  Click(OnEnemy(), {0.05f}, OnGround());      // press A, release B
  Click(OnGround(), {0.05f}, OnEnemy());      // press nothing, release A
  EXPECT_TRUE(enemyCalls.empty());
  Click(OnEnemy(), {0.05f}, OnEnemy());       // a real click still works
  EXPECT_EQ(enemyCalls.size(), 1u);
}

TEST_F(CameraControllerTest, PicksWaitWhileTwoFingersAreDownOrThePointerIsOverUI) {
  Click({100, 1000}, {0.05f}, {100, 1000});
  Input::TouchBegin(0, OnEnemy());
  Input::TouchBegin(1, OnGround());
  Frame();
  Input::TouchEnd(0, OnEnemy());
  Input::TouchEnd(1, OnGround());
  Frame();
  EXPECT_TRUE(enemyCalls.empty());
  EXPECT_TRUE(terrainCalls.empty());
}

TEST_F(CameraControllerTest, PinchZoomIsClampedPerFrameAndIntoTheTouchRange) {
  cc->ChangeTouchZoomEnable(true);
  Input::TouchBegin(0, {700, 500});
  Input::TouchBegin(1, {800, 500});
  Frame();
  Input::TouchMove(0, {675, 500});
  Input::TouchMove(1, {825, 500});  // 50 pixels wider
  Frame();
  EXPECT_FLOAT_EQ(cc->GetCurZoom(), 79.6f);
  Input::TouchMove(1, {700, 500});  // the other finger stays: no zoom
  Frame();
  EXPECT_FLOAT_EQ(cc->GetCurZoom(), 79.6f);
  Input::TouchMove(0, {600, 500});
  Input::TouchMove(1, {700, 500});  // closer by 25: zoom rises by 0.4
  Frame();
  EXPECT_FLOAT_EQ(cc->GetCurZoom(), 80.0f);

  cc->CameraZoom(0, 40);
  Input::TouchMove(0, {590, 500});
  Input::TouchMove(1, {710, 500});
  Frame();
  EXPECT_EQ(cc->GetCurZoom(), cc->minTouchZoom);
}

TEST_F(CameraControllerTest, ZoomAbove100DriftsBackOnGameTimeOnlyWhileZoomInputIsOn) {
  cc->ChangeTouchZoomEnable(true);
  Input::SetScrollWheel(-30);
  Frame();
  // Clamped to maxTouchZoom, then the first elastic step of the frame.
  EXPECT_FLOAT_EQ(cc->GetCurZoom(), 129.8f);
  for (int i = 0; i < 140; ++i) Frame();
  EXPECT_GT(cc->GetCurZoom(), 100);
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_GE(cc->GetCurZoom(), 99.8f);
  EXPECT_LE(cc->GetCurZoom(), 100);

  Input::SetScrollWheel(std::nanf(""));
  Frame();
  EXPECT_LE(cc->GetCurZoom(), 100);  // a NaN axis is ignored

  cc->CameraZoom(0, 130);
  Time::SetTimeScale(0);
  for (int i = 0; i < 50; ++i) Frame();
  EXPECT_EQ(cc->GetCurZoom(), 130);
  Time::SetTimeScale(1);
  cc->ChangeTouchZoomEnable(false);
  for (int i = 0; i < 200; ++i) Frame();
  EXPECT_EQ(cc->GetCurZoom(), 130);
}

TEST_F(CameraControllerTest, ZoomTweenRunsOnUnscaledTimeAndEndsExactly) {
  Time::SetTimeScale(0);
  cc->CameraZoom(1, 40);
  for (int i = 0; i < 3; ++i) Frame(0.25f);
  EXPECT_FLOAT_EQ(cc->GetCurZoom(), 50);
  Frame(0.25f);
  EXPECT_EQ(cc->GetCurZoom(), 40);
  EXPECT_EQ(cc->_zoomDuration, 0);

  cc->CameraZoom(1, 60);
  Frame(0.5f);
  cc->CameraZoom(1, 20);  // replaces the running one, from where it is
  Frame(0.5f);
  EXPECT_FLOAT_EQ(cc->GetCurZoom(), 35);
  Frame(0.5f);
  EXPECT_EQ(cc->GetCurZoom(), 20);

  cc->CameraZoom(0, 70);
  EXPECT_EQ(cc->GetCurZoom(), 70);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 21.4f);
}

TEST_F(CameraControllerTest, PlacementFollowsTheZoomInBothProjections) {
  for (bool ortho : {false, true}) {
    for (bool updatePos : {true, false}) {
      for (float zoom : {0.0f, 50.0f, 100.0f, 130.0f}) {
        SCOPED_TRACE(std::string(ortho ? "ortho" : "perspective") + (updatePos ? "" : " fixed") + " " +
                     std::to_string(zoom));
        camera->orthographic = ortho;
        cc->PosChangeEnable(true);
        cc->CameraZoom(0, 10);
        Vector3 before = camera->transform()->localPosition();
        cc->PosChangeEnable(updatePos);
        cc->CameraZoom(0, zoom);
        Vector3 expected = updatePos ? cc->minZoomPos + (cc->maxZoomPos - cc->minZoomPos) * zoom / 100.0f : before;
        Vector3 got = camera->transform()->localPosition();
        EXPECT_NEAR(got.x, expected.x, 1e-4);
        EXPECT_NEAR(got.y, expected.y, 1e-4);
        EXPECT_NEAR(got.z, expected.z, 1e-4);
        float size = 20 + 2 * zoom / 100;
        EXPECT_NEAR(ortho ? camera->orthographicSize : camera->fieldOfView, size, 1e-5);
        // Still aimed at the rig.
        Vector3 toRig = EngineMath::Normalize(rig->transform()->position() - camera->transform()->position());
        EXPECT_NEAR(glm::dot(toRig, camera->transform()->forward()), 1, 1e-5);
      }
    }
  }
}

TEST_F(CameraControllerTest, ShakeRestoresTheCameraAndSuspendsZoomInput) {
  cc->ChangeTouchZoomEnable(true);
  Vector3 home = camera->transform()->localPosition();
  cc->ShakeCamera(1, {1, 2, 0.5f}, 10, 90);
  EXPECT_TRUE(cc->_shaking);
  cc->ShakeCamera(5, {9, 9, 9}, 10, 90);  // ignored
  EXPECT_EQ(TweenManager::Current().TweensOf(camera->transform().get()).size(), 1u);
  Input::SetScrollWheel(5);
  Frame();
  EXPECT_EQ(cc->GetCurZoom(), 80);  // zoom input is off during a shake
  bool moved = false;
  for (int i = 0; i < 40; ++i) {
    Frame();
    Vector3 d = camera->transform()->localPosition() - home;
    EXPECT_LE(std::abs(d.x), 1 + 1e-4f);
    EXPECT_LE(std::abs(d.y), 2 + 1e-4f);
    EXPECT_LE(std::abs(d.z), 0.5f + 1e-4f);
    moved |= glm::length(d) > 1e-3f;
  }
  EXPECT_TRUE(moved);
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_FALSE(cc->_shaking);
  EXPECT_EQ(camera->transform()->localPosition(), home);

  // A zoom tween during a shake: the camera ends placed for the new zoom.
  cc->ShakeCamera(0.5f, {1, 1, 1}, 10, 90);
  cc->CameraZoom(0.2f, 50);
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_FALSE(cc->_shaking);
  Vector3 placed = cc->minZoomPos + (cc->maxZoomPos - cc->minZoomPos) * 50.0f / 100.0f;
  EXPECT_NEAR(glm::length(camera->transform()->localPosition() - placed), 0, 1e-4);
}

TEST_F(CameraControllerTest, LookAtEndsAShakeAndGlidesTheRig) {
  Vector3 home = camera->transform()->localPosition();
  cc->ShakeCamera(2, {1, 1, 1}, 10, 90);
  for (int i = 0; i < 10; ++i) Frame();
  cc->CameraLookAt({10, 0, 20});
  EXPECT_FALSE(cc->_shaking);
  EXPECT_EQ(camera->transform()->localPosition(), home);
  Frame(0.15f);
  Vector3 mid = rig->transform()->position();
  EXPECT_GT(mid.x, 5);  // out-quadratic: past half way at half time
  EXPECT_LT(mid.x, 10);
  cc->CameraLookAt({-10, 0, 0});  // replaces the running glide
  Frame(0.3f);
  EXPECT_EQ(rig->transform()->position(), Vector3(-10, 0, 0));
  Frame(0.3f);
  EXPECT_EQ(rig->transform()->position(), Vector3(-10, 0, 0));

  cc->ResetCamCenter({4, 0, 4}, 10);
  EXPECT_EQ(rig->transform()->position(), Vector3(4, 0, 4));
  EXPECT_EQ(cc->GetCurZoom(), 80);  // the zoom argument is not applied
}

TEST_F(CameraControllerTest, ShakeOnGameTimeNeverEndsWhilePaused) {
  Time::SetTimeScale(0);
  cc->ShakeCamera(0.5f, {1, 1, 1}, 10, 90);
  for (int i = 0; i < 100; ++i) Frame();
  EXPECT_TRUE(cc->_shaking);
  Time::SetTimeScale(1);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_FALSE(cc->_shaking);
}

TEST_F(CameraControllerTest, DragRotatesOrPansWithinBoundsAndCoastsToAStop) {
  auto drag = [&](float dx, int frames, float dt = 0.02f) {
    Vector2 p{900, 400};
    Input::PointerDown(p);
    Frame(dt);
    for (int i = 0; i < frames; ++i) {
      p.x += dx;
      Input::PointerMove(p);
      Frame(dt);
    }
    Input::PointerUp(p);
    Frame(dt);
  };
  // Rotation: dx * dt * actionSpeed degrees a frame; the first held frame
  // only takes the baseline.
  float yaw = Yaw();
  drag(10, 3);
  EXPECT_NEAR(EngineMath::Repeat360(Yaw() - yaw), 2 * 10 * 0.02f, 1e-3);

  // Panning inside zero bounds keeps the rig at x = z = 0; with both
  // switches on, a drag only rotates.
  cc->ChangeTouchRotateEnable(false);
  cc->ChangeTouchMoveEnable(true);
  drag(25, 5);
  EXPECT_EQ(rig->transform()->position().x, 0);
  EXPECT_EQ(rig->transform()->position().z, 0);
  cc->camMoveMinPos = {-100, 0, -100};
  cc->camMoveMaxPos = {100, 0, 100};
  drag(25, 5);
  EXPECT_LT(rig->transform()->position().x, 0);
  Vector3 at = rig->transform()->position();
  cc->ChangeTouchRotateEnable(true);
  yaw = Yaw();
  drag(25, 5);
  EXPECT_EQ(rig->transform()->position(), at);
  EXPECT_NE(Yaw(), yaw);

  // Coasting after a drag held past 0.2 s fades to exactly 0 at the end time.
  cc->ChangeTouchMoveEnable(false);
  drag(20, 15);
  EXPECT_NE(cc->_currentRotateSpeedX, 0);
  float end = cc->_rotateEndTime;
  while (Time::time() < end - 1e-4f) Frame();
  Frame();
  EXPECT_EQ(cc->_currentRotateSpeedX, 0);
  EXPECT_EQ(cc->_currentRotateSpeedY, 0);
  yaw = Yaw();
  Frame();
  EXPECT_EQ(Yaw(), yaw);
}

TEST_F(CameraControllerTest, APressOverUIStillResetsTheDragBaseline) {
  // A drag released over the panel leaves its last position behind.
  Input::PointerDown({400, 1000});
  Frame();
  Input::PointerMove({420, 1000});
  Frame();
  Input::PointerMove({100, 1000});  // onto the panel
  Frame();
  Input::PointerUp({100, 1000});
  Frame();
  // The next drag starts on the panel and leaves it: no jump.
  Input::PointerDown({100, 1000});
  Frame();
  float yaw = Yaw();
  Input::PointerMove({900, 1000});
  Frame();
  EXPECT_EQ(Yaw(), yaw);
}

TEST_F(CameraControllerTest, MissingCameraLogsOnceAndSkips) {
  LogCapture capture;
  cc->cam = nullptr;
  Click(OnEnemy(), {0.05f}, OnEnemy());
  cc->CameraZoom(0, 30);
  cc->ShakeCamera(1, {1, 1, 1}, 10, 90);
  Click(OnEnemy(), {0.05f}, OnEnemy());
  EXPECT_EQ(capture.Count(LogType::Error), 1u);
  EXPECT_TRUE(enemyCalls.empty());
  EXPECT_EQ(cc->GetCurZoom(), 30);
  EXPECT_FALSE(cc->_shaking);
}

TEST_F(CameraControllerTest, PitchReadsBackInTheEngineConvention) {
  rig->transform()->SetEulerAngles({10, 45, 0});
  cc->SetCamAngle(-30);
  EXPECT_NEAR(cc->GetCamAngle(), 330, 1e-3);
  EXPECT_NEAR(rig->transform()->eulerAngles().y, 45, 1e-3);
}

TEST_F(CameraControllerTest, ScriptsRegisterArrayCallbacksAndDriveTheRig) {
  lua::LuaEnv env;
  env.SetGlobal("cc", cc);
  EXPECT_EQ(quortest::FirstText(env, R"(
    _G.got = {}
    cc:RegisterHitEnemy(function(hits) got[#got + 1] = #hits .. " " .. hits[1].gameObject.name end, false)
    cc:RegisterHitTerrain(function(hits) got[#got + 1] = "t " .. hits[1].collider.gameObject.name end)
    cc.rayDistance = 500
    cc:CameraLookAt(CS.Engine.Vector3(1, 0, 2))
    cc:ChangeTouchZoomEnable(true)
    return tostring(cc.defaultZoom) .. " " .. tostring(cc.cam ~= nil) .. " " .. cc:GetCurZoom())"),
            "80.0 true 80.0");
  Click(OnEnemy(), {0.05f}, OnEnemy());
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(rig->transform()->position(), Vector3(1, 0, 2));
  EXPECT_EQ(quortest::FirstText(env, "return table.concat(got, ';')"), "1 Enemy;t Ground");
  EXPECT_EQ(cc->rayDistance, 500);

  // A value that is not a function is refused without breaking the rig.
  EXPECT_ANY_THROW(env.DoString("cc:RegisterHitEnemy(42, false)"));
  Click(OnEnemy(), {0.05f}, OnEnemy());
  EXPECT_EQ(quortest::FirstText(env, "return #got"), "4");
}
