#include "platform/Physics2D.h"

#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Runtime.h"

namespace {

using namespace platform;

class Physics2DTest : public ::testing::Test {
 protected:
  template <class C>
  std::shared_ptr<C> Place(const std::string& name, Vector2 at, int layer = 0) {
    auto go = GameObject::Create(name);
    go->transform()->SetPosition({at.x, at.y, 3});  // z plays no part
    go->SetLayer(layer);
    return go->AddComponent<C>();
  }
  Runtime rt_;
};

TEST_F(Physics2DTest, HitsNearestFirstWithinDistanceAndMask) {
  auto far = Place<CircleCollider2D>("far", {10, 0});
  auto box = Place<BoxCollider2D>("box", {4, 0});
  box->size = {2, 2};
  auto turned = Place<BoxCollider2D>("turned", {7, 0}, 8);
  turned->transform()->SetEulerAngles({0, 0, 45});  // a diamond: corner at x = 7 - 0.707
  auto inside = Place<CircleCollider2D>("inside", {0, 0});

  auto hits = Physics2D::RaycastAll({0, 0}, {2, 0}, 100, LayerMask::kAllLayers);
  ASSERT_EQ(hits.size(), 3u);  // not the circle the ray starts in
  EXPECT_EQ(hits[0].gameObject()->Name(), "box");
  EXPECT_NEAR(hits[0].distance, 3, 1e-4);
  EXPECT_NEAR(hits[0].normal.x, -1, 1e-4);
  EXPECT_NEAR(hits[0].fraction, 0.03f, 1e-5);
  EXPECT_EQ(hits[1].gameObject()->Name(), "turned");
  EXPECT_NEAR(hits[1].distance, 7 - std::sqrt(0.5f), 1e-4);
  EXPECT_NEAR(hits[1].normal.x, -std::sqrt(0.5f), 1e-4);
  EXPECT_EQ(hits[2].gameObject()->Name(), "far");
  EXPECT_NEAR(hits[2].point.x, 9.5f, 1e-4);

  EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 5, LayerMask::kAllLayers).size(), 1u);
  EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 100, 1 << 8).size(), 1u);
  EXPECT_TRUE(Physics2D::RaycastAll({0, 0}, {0, 0}).empty());
  EXPECT_FALSE(Physics2D::Raycast({0, 5}, {1, 0}).collider);

  box->SetIsTrigger(true);
  Physics2D::SetQueriesHitTriggers(false);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100, LayerMask::kAllLayers).gameObject()->Name(), "turned");
  Physics2D::SetQueriesHitTriggers(true);
}

}  // namespace
