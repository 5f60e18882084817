#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Runtime.h"
#include "platform/Transform.h"
#include "platform/ui/GestureRecognizer.h"

using namespace platform;

namespace {
// An orthographic camera looking down +z at a 3D ball on layer 3 (left) and
// a 2D box on layer 5 (right).
class GestureRecognizerTest : public ::testing::Test {
 protected:
  GestureRecognizerTest() {
    auto camObj = GameObject::Create("Cam");
    camera = camObj->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 10;
    camObj->transform()->SetPosition({0, 0, -10});
    auto ball = GameObject::Create("Ball");
    ball->SetLayer(3);
    ball->AddComponent<SphereCollider>()->radius = 2;
    ball->transform()->SetPosition({-5, 0, 0});
    auto box = GameObject::Create("Box");
    box->SetLayer(5);
    box->AddComponent<BoxCollider2D>()->size = {4, 4};
    box->transform()->SetPosition({5, 0, 0});
    recognizer = GameObject::Create("Gestures")->AddComponent<GestureRecognizer>();
    recognizer->AddCamera(camera);
  }
  ~GestureRecognizerTest() override { Input::Reset(); }
  Vector2 ScreenOf(Vector3 w) const {
    Vector3 s = camera->WorldToScreenPoint(w);
    return {s.x, s.y};
  }
  Runtime runtime;
  std::shared_ptr<Camera> camera;
  std::shared_ptr<GestureRecognizer> recognizer;
};
}  // namespace

TEST_F(GestureRecognizerTest, PicksThroughTheCamerasWithTheLayerMasks) {
  const Vector2 ball = ScreenOf({-5, 0, 0}), box = ScreenOf({5, 0, 0});
  recognizer->pickableLayers3D = 1 << 3;
  ASSERT_NE(recognizer->PickAt(ball), nullptr);
  EXPECT_EQ(recognizer->PickAt(ball)->Name(), "Ball");
  EXPECT_EQ(recognizer->PickAt(box), nullptr);  // 2D off
  recognizer->enable2D = true;
  recognizer->pickableLayers2D = 1 << 5;
  ASSERT_NE(recognizer->PickAt(box), nullptr);
  EXPECT_EQ(recognizer->PickAt(box)->Name(), "Box");
  recognizer->pickableLayers2D = 1 << 4;
  EXPECT_EQ(recognizer->PickAt(box), nullptr);
  recognizer->pickableLayers3D = 1;
  EXPECT_EQ(recognizer->PickAt(ball), nullptr);
  recognizer->RemoveCamera(camera);
  recognizer->pickableLayers3D = 1 << 3;
  EXPECT_EQ(recognizer->PickAt(ball), nullptr);  // no camera and no main camera
}

TEST_F(GestureRecognizerTest, ScriptedModeReportsOnlyWhatIsEmitted) {
  int taps = 0, starts = 0;
  GestureRecognizer::List::Handler onTap([&](const Gesture&) { ++taps; });
  GestureRecognizer::List::Handler onStart([&](const Gesture&) { ++starts; });
  GestureRecognizer::On(GestureKind::SimpleTap).Add(onTap);
  GestureRecognizer::On(GestureKind::TouchStart).Add(onStart);
  runtime.Tick(0.02f);
  Input::TouchBegin(0, {5, 5});
  runtime.Tick(0.02f);
  Input::TouchEnd(0, {5, 5});
  runtime.Tick(0.02f);
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(starts, 1);
  recognizer->SetScripted(true);
  Input::TouchBegin(0, {5, 5});
  runtime.Tick(0.02f);
  Input::TouchEnd(0, {5, 5});
  runtime.Tick(0.02f);
  EXPECT_EQ(taps, 1);
  GestureRecognizer::Emit(GestureKind::SimpleTap, Gesture{});
  EXPECT_EQ(taps, 2);
  GestureRecognizer::On(GestureKind::SimpleTap).Remove(onTap);
  GestureRecognizer::On(GestureKind::TouchStart).Remove(onStart);
  GestureRecognizer::Emit(GestureKind::SimpleTap, Gesture{});
  EXPECT_EQ(taps, 2);
}
