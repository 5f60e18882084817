/*
 * Checks the camera's conversions between world, viewport and screen space, for both projections,
 * and how the main camera is chosen. The expected numbers rest on the 1920 x 1080 screen that the
 * fixture's scoped profile sets up. Screen and viewport results carry the distance ahead of the
 * camera in z.
 */
#include "platform/Camera.h"

#include <gtest/gtest.h>

#include "platform/DeviceProfile.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"

namespace {

using namespace platform;

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class CameraTest : public ::testing::Test {
 protected:
  std::shared_ptr<Camera> Make(const std::string& name, Vector3 at) {
    auto go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    return go->AddComponent<Camera>();
  }
  ScopedDeviceProfile profile_{DeviceProfile{}};  // 1920 x 1080
  Runtime rt_;
};

TEST_F(CameraTest, OrthographicConversions) {
  auto cam = Make("ui", {0, 0, -10});
  cam->orthographic = true;
  cam->orthographicSize = 5;
  EXPECT_FLOAT_EQ(cam->aspect(), 1920.0f / 1080.0f);
  ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {960, 540, 10});
  // Half the height is 5, so half the width is 5 * 16 / 9. The point is the top right corner, at
  // depth 2 - (-10) = 12.
  ExpectNear(cam->WorldToScreenPoint({5 * 16.0f / 9.0f, 5, 2}), {1920, 1080, 12});
  ExpectNear(cam->WorldToViewportPoint({0, -5, 0}), {0.5f, 0, 10});
  ExpectNear(cam->ScreenToWorldPoint({0, 0, 0}), {-5 * 16.0f / 9.0f, -5, -10});
  Ray r = cam->ScreenPointToRay({960, 540, 0});
  ExpectNear(r.direction, {0, 0, 1});
  // The ray starts 0.3 ahead of the camera, not at its position.
  ExpectNear(r.origin, {0, 0, -10 + 0.3f});
}

TEST_F(CameraTest, PerspectiveConversionsRoundTrip) {
  auto cam = Make("main", {1, 2, 3});
  cam->fieldOfView = 90;
  cam->transform()->SetEulerAngles({0, 90, 0});  // looking along +X
  // One unit ahead, one up: the top edge of a 90 degree view.
  ExpectNear(cam->WorldToViewportPoint({2, 3, 3}), {0.5f, 1, 1});
  for (Vector3 p : {Vector3(10, 2, 3), Vector3(5, 0, 4), Vector3(20, 7, -6)})
    ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p);
  // Depth 0 is the camera's own position.
  ExpectNear(cam->ScreenToWorldPoint({100, 200, 0}), {1, 2, 3});
  Ray r = cam->ScreenPointToRay({960, 540, 0});
  ExpectNear(r.direction, {1, 0, 0});

  cam->rect = {0.5f, 0, 0.5f, 1};  // right half of the screen
  EXPECT_EQ(cam->pixelWidth(), 960);
  // The view starts at pixel 960 and is 960 wide, so its centre is 960 + 480 = 1440; the depth is
  // 10 - 1 = 9.
  ExpectNear(cam->WorldToScreenPoint({10, 2, 3}), {1440, 540, 9});
}

TEST_F(CameraTest, MainIsTheFirstTaggedEnabledCamera) {
  EXPECT_FALSE(Camera::main());
  auto a = Make("a", Vector3(0));
  auto b = Make("b", Vector3(0));
  auto c = Make("c", Vector3(0));
  EXPECT_FALSE(Camera::main());  // untagged
  b->gameObject()->SetTag(Camera::kMainCameraTag);
  c->gameObject()->SetTag(Camera::kMainCameraTag);
  EXPECT_EQ(Camera::main(), b);
  b->SetEnabled(false);
  EXPECT_EQ(Camera::main(), c);
  c->gameObject()->SetActive(false);
  EXPECT_FALSE(Camera::main());
  // Only "a" is left: "b" is disabled and the object of "c" is inactive.
  EXPECT_EQ(Camera::allCameras().size(), 1u);
}

}  // namespace
