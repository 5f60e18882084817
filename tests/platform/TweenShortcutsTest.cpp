#include "platform/TweenShortcuts.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/Renderers.h"
#include "platform/Runtime.h"
#include "platform/Shader.h"
#include "platform/Transform.h"

using namespace platform;

namespace {

class Shortcuts : public ::testing::Test {
 protected:
  Runtime rt;
  std::shared_ptr<GameObject> go = GameObject::Create("Target");
  std::shared_ptr<Transform> tr = go->transform();
  void Run(float seconds, float dt = 0.05f) {
    for (float t = 0; t < seconds - 1e-4f; t += dt) rt.Tick(dt);
  }
};

TEST_F(Shortcuts, ShakesStayWithinTheirStrengthAndEndWhereTheyStarted) {
  SetShakeSeed(7);
  tr->SetLocalPosition({1, 2, 3});
  auto t = DOShakePosition(tr, 1, Vector3(0.5f, 2, 0), 10, 90, false, true);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->ease(), Ease::Linear);
  for (int i = 0; i < 19; ++i) {
    rt.Tick(0.05f);
    const Vector3 d = tr->localPosition() - Vector3(1, 2, 3);
    EXPECT_LE(std::abs(d.x), 0.5f + 1e-4f);
    EXPECT_LE(std::abs(d.y), 2 + 1e-4f);
    EXPECT_NEAR(d.z, 0, 1e-4f) << "no strength on z";
  }
  Run(0.1f);
  EXPECT_EQ(tr->localPosition(), Vector3(1, 2, 3));
  EXPECT_FALSE(t->IsActive());
}

TEST_F(Shortcuts, PunchesSwingAndComeBackJumpsHopAndLandPathsPassTheirPoints) {
  auto punch = DOPunchPosition(tr, Vector3(0, 1, 0), 1, 4, 0.5f);
  bool wentUp = false, wentDown = false;
  for (int i = 0; i < 19; ++i) {
    rt.Tick(0.05f);
    wentUp |= tr->localPosition().y > 0.1f;
    wentDown |= tr->localPosition().y < -0.05f;
  }
  Run(0.1f);
  EXPECT_TRUE(wentUp && wentDown);
  EXPECT_EQ(tr->localPosition(), Vector3(0));

  auto jump = DOJump(tr, Vector3(4, 0, 0), 2, 2, 1);
  EXPECT_TRUE(jump->HasTarget());
  float highest = 0;
  for (int i = 0; i < 20; ++i) {
    rt.Tick(0.05f);
    highest = std::max(highest, tr->position().y);
  }
  Run(0.1f);
  EXPECT_EQ(tr->position(), Vector3(4, 0, 0));
  EXPECT_NEAR(highest, 2, 0.05f);

  auto path = DOPath(tr, {Vector3(4, 4, 0), Vector3(0, 4, 0)}, 1);
  rt.Tick(0.5f);
  EXPECT_NEAR(tr->position().x, 4, 1e-4f) << "half the length: the corner";
  EXPECT_NEAR(tr->position().y, 4, 1e-4f);
  Run(0.6f);
  EXPECT_EQ(tr->position(), Vector3(0, 4, 0));
}

TEST_F(Shortcuts, FastRotationTakesTheShortWayAndBlendableMovesAdd) {
  tr->SetEulerAngles({0, 350, 0});
  auto r = DORotate(tr, Vector3(0, 10, 0), 1);
  r->SetEase(Ease::Linear);
  rt.Tick(0.5f);
  const float y = tr->eulerAngles().y;
  EXPECT_TRUE(std::abs(y) < 0.01f || std::abs(y - 360) < 0.01f) << y;
  Run(0.6f);

  tr->SetPosition(Vector3(0));
  auto a = DOBlendableMoveBy(tr, Vector3(2, 0, 0), 1);
  auto b = DOBlendableMoveBy(tr, Vector3(0, 3, 0), 1);
  Run(1.1f);
  EXPECT_NEAR(tr->position().x, 2, 1e-4f);
  EXPECT_NEAR(tr->position().y, 3, 1e-4f);
}

// Each blendable colour adds only its own change: two on one target add up,
// and a change made by someone else meanwhile is kept.
TEST_F(Shortcuts, BlendableColorsOnOneTargetAddUp) {
  auto light = go->AddComponent<Light>();
  auto mat = Material::Create(Shader::Install("Test/Unlit"));
  struct Case {
    const char* name;
    std::function<Color()> get;
    std::function<void(Color)> set;
    std::function<ColorTween(Color)> blend;
  } cases[] = {
      {"light", [&] { return light->color; }, [&](Color c) { light->color = c; },
       [&](Color to) { return DOBlendableColor(light, to, 1); }},
      {"material", [&] { return mat->GetColor("_OutlineColor"); },
       [&](Color c) { mat->SetColor("_OutlineColor", c); },
       [&](Color to) { return DOBlendableColor(mat, to, "_OutlineColor", 1); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.set({0.2f, 0.2f, 0.2f, 1});
    auto red = c.blend({0.5f, 0.2f, 0.2f, 1});
    auto green = c.blend({0.2f, 0.6f, 0.2f, 1});
    ASSERT_TRUE(red && green);
    EXPECT_TRUE(red->HasTarget());
    Run(0.5f);
    Color mid = c.get();
    mid.b = 0.9f;
    c.set(mid);
    Run(0.6f);
    const Color end = c.get();
    EXPECT_NEAR(end.r, 0.5f, 1e-4f);
    EXPECT_NEAR(end.g, 0.6f, 1e-4f);
    EXPECT_NEAR(end.b, 0.9f, 1e-4f);
    EXPECT_NEAR(end.a, 1, 1e-4f);
  }
}

TEST_F(Shortcuts, CameraLightRenderersAndMaterials) {
  auto cam = go->AddComponent<Camera>();
  auto fov = DOFieldOfView(cam, 30, 1);
  auto light = go->AddComponent<Light>();
  auto intensity = DOIntensity(light, 3, 1);
  auto line = go->AddComponent<LineRenderer>();
  auto colours = DOColor(line, ColorPair{{0, 0, 0, 1}, {0, 0, 0, 1}}, ColorPair{{1, 1, 1, 1}, {1, 0, 0, 1}}, 1);
  auto trail = go->AddComponent<TrailRenderer>();
  auto resize = DOResize(trail, 0.5f, 0, 1);
  auto mat = Material::Create(Shader::Install("Test/Unlit"));
  mat->SetColor("_OutlineColor", Color{1, 1, 1, 1});
  auto fade = DOFade(mat, 0, "_OutlineColor", 1);
  auto byId = DOFade(mat, 0, Shader::PropertyToID("_OutlineColor"), 1);
  Run(1.1f);
  EXPECT_EQ(cam->fieldOfView, 30);
  EXPECT_EQ(light->intensity, 3);
  EXPECT_EQ(line->startColor, (Color{1, 1, 1, 1}));
  EXPECT_EQ(line->endColor, (Color{1, 0, 0, 1}));
  EXPECT_EQ(trail->startWidth, 0.5f);
  EXPECT_EQ(trail->endWidth, 0);
  EXPECT_EQ(mat->GetColor("_OutlineColor").a, 0);

  LogCapture log;
  EXPECT_EQ(DOFloat(mat, 1, "_Missing", 1), nullptr);
  EXPECT_TRUE(log.Contains(LogType::Warning, "Material property not found: _Missing"));
  EXPECT_EQ(DOMove(std::shared_ptr<Transform>(), Vector3(1), 1), nullptr);
  EXPECT_TRUE(log.Contains(LogType::Error, "Tween shortcut DOMove: the target is null"));
}

TEST_F(Shortcuts, KillingTheCameraStopsItsShakeWithoutCompleting) {
  auto cam = go->AddComponent<Camera>();
  auto shake = DOShakePosition(cam, 1, 3.0f);
  rt.Tick(0.1f);
  EXPECT_EQ(Tweens::Kill(cam), 1);
  EXPECT_FALSE(shake->IsActive());
}

}  // namespace
