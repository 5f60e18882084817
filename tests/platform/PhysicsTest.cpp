#include "platform/Physics.h"

#include <gtest/gtest.h>

#include "platform/EngineMath.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"

namespace {

using namespace platform;

class PhysicsTest : public ::testing::Test {
 protected:
  template <class C>
  std::shared_ptr<C> Place(const std::string& name, Vector3 at, int layer = 0) {
    auto go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->SetLayer(layer);
    return go->AddComponent<C>();
  }
  void TearDown() override { LayerMask::ResetNames(); }
  Runtime rt_;
};

TEST_F(PhysicsTest, ShapesAndDistances) {
  auto sphere = Place<SphereCollider>("sphere", {0, 0, 10});
  sphere->radius = 1;
  auto box = Place<BoxCollider>("box", {5, 0, 10});
  box->size = {2, 2, 2};
  auto capsule = Place<CapsuleCollider>("capsule", {-5, 0, 10});  // radius 0.5, height 2, along Y

  struct Case {
    const char* what;
    Vector3 origin, dir;
    const char* hitName;  // nullptr: no hit
    float distance;
    Vector3 normal;
  } cases[] = {
      {"sphere front", {0, 0, 0}, {0, 0, 1}, "sphere", 9, {0, 0, -1}},
      {"sphere, unnormalised direction", {0, 0, 0}, {0, 0, 7}, "sphere", 9, {0, 0, -1}},
      {"sphere from the side", {10, 0, 10}, {-1, 0, 0}, "box", 4, {1, 0, 0}},
      {"box face", {5, 0, 0}, {0, 0, 1}, "box", 9, {0, 0, -1}},
      {"box from above", {5, 10, 10}, {0, -1, 0}, "box", 9, {0, 1, 0}},
      {"capsule body", {-5, 0.2f, 0}, {0, 0, 1}, "capsule", 9.5f, {0, 0, -1}},
      {"capsule cap", {-5, 10, 10}, {0, -1, 0}, "capsule", 9, {0, 1, 0}},
      {"miss", {0, 5, 0}, {0, 0, 1}, nullptr, 0, {}},
      {"behind", {0, 0, 20}, {0, 0, 1}, nullptr, 0, {}},
      {"inside the sphere", {0, 0, 10}, {0, 0, 1}, nullptr, 0, {}},
      {"inside the box", {5, 0, 10}, {1, 0, 0}, nullptr, 0, {}},
      {"zero direction", {0, 0, 0}, {0, 0, 0}, nullptr, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    bool got = Physics::Raycast(c.origin, c.dir, hit);
    ASSERT_EQ(got, c.hitName != nullptr);
    if (!got) {
      EXPECT_FALSE(hit.collider);
      continue;
    }
    EXPECT_EQ(hit.gameObject()->Name(), c.hitName);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4);
    EXPECT_NEAR(glm::length(hit.normal - c.normal), 0, 1e-4);
    EXPECT_NEAR(glm::length(hit.point - (c.origin + EngineMath::Normalize(c.dir) * c.distance)), 0, 1e-4);
  }
}

TEST_F(PhysicsTest, PlacementFollowsTheTransform) {
  auto box = Place<BoxCollider>("box", {0, 0, 10});
  box->transform()->SetLocalScale({4, 1, 1});
  box->transform()->SetEulerAngles({0, 90, 0});  // the long side now along Z
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0), {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 8, 1e-4);
  EXPECT_FALSE(Physics::Raycast({1, 0, 0}, {0, 0, 1}, hit));  // half width 0.5 across

  auto sphere = Place<SphereCollider>("sphere", {0, 0, 30});
  sphere->center = {0, 0, -1};
  sphere->transform()->SetLocalScale({1, 3, 1});  // radius 0.5 * 3
  ASSERT_TRUE(Physics::Raycast({0, 0, 20}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 7.5f, 1e-4);
}

TEST_F(PhysicsTest, RaycastAllKeepsCreationOrderAndFilters) {
  auto far = Place<SphereCollider>("far", {0, 0, 20});
  auto near = Place<SphereCollider>("near", {0, 0, 5});
  auto layered = Place<SphereCollider>("layer8", {0, 0, 10}, 8);
  auto ignored = Place<SphereCollider>("ignore", {0, 0, 12}, LayerMask::kIgnoreRaycastLayer);
  auto trigger = Place<SphereCollider>("trigger", {0, 0, 15});
  trigger->SetIsTrigger(true);

  auto names = [](const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.gameObject()->Name());
    return out;
  };
  using Names = std::vector<std::string>;
  Ray ray{Vector3(0), {0, 0, 1}};
  EXPECT_EQ(names(Physics::RaycastAll(ray)), (Names{"far", "near", "layer8", "trigger"}));
  EXPECT_EQ(names(Physics::RaycastAll(ray, 100, LayerMask::kAllLayers)),
            (Names{"far", "near", "layer8", "ignore", "trigger"}));
  EXPECT_EQ(names(Physics::RaycastAll(ray, 100, 1 << 8)), (Names{"layer8"}));
  EXPECT_EQ(names(Physics::RaycastAll(ray, 10, LayerMask::kAllLayers)), (Names{"near", "layer8"}));

  Physics::SetQueriesHitTriggers(false);
  EXPECT_EQ(names(Physics::RaycastAll(ray)), (Names{"far", "near", "layer8"}));
  Physics::SetQueriesHitTriggers(true);

  // The nearest hit, whatever the creation order.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.gameObject()->Name(), "near");

  // Disabled, inactive and destroyed colliders are not hit.
  near->SetEnabled(false);
  layered->gameObject()->SetActive(false);
  Destroy(far->gameObject());
  rt_.Tick(0.016f);
  EXPECT_EQ(names(Physics::RaycastAll(ray)), (Names{"trigger"}));

  std::vector<RaycastHit> buffer(1);
  ignored->gameObject()->SetLayer(0);
  EXPECT_EQ(Physics::RaycastNonAlloc(ray, buffer), 1);
  EXPECT_EQ(buffer[0].gameObject()->Name(), "ignore");
}

TEST_F(PhysicsTest, LayerNamesAndMasks) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::NameToLayer("nope"), -1);
  LayerMask::SetLayerName(9, "Enemy");
  EXPECT_EQ(LayerMask::GetMask({"Default", "Enemy", "nope"}), (1 << 0) | (1 << 9));
  EXPECT_EQ(LayerMask::LayerToName(9), "Enemy");
  EXPECT_EQ(LayerMask::LayerToName(40), "");
  EXPECT_EQ(Physics::kDefaultRaycastLayers & (1 << 2), 0);
}

}  // namespace
