// Mouse messages to 2D colliders: the raw pointer fed between frames, cast
// through the main camera each frame.
#include "platform/MouseEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/LayerMask.h"
#include "platform/MonoBehaviour.h"
#include "platform/Physics2D.h"
#include "platform/Runtime.h"
#include "platform/Transform.h"

namespace {

using namespace platform;

class MouseProbe : public MonoBehaviour {
  QUOR_OBJECT(MouseProbe, "Test.MouseProbe", MonoBehaviour)
 public:
  static void Describe(TypeBuilder<MouseProbe>& b) {
    for (const char* m : {"OnMouseEnter", "OnMouseOver", "OnMouseExit", "OnMouseDown", "OnMouseDrag", "OnMouseUp",
                          "OnMouseUpAsButton"})
      b.Message(m, [m](Component& c, const std::string*) {
        std::string name = m;
        if (name != "OnMouseOver") static_cast<MouseProbe&>(c).log.push_back(name.substr(7));
        else ++static_cast<MouseProbe&>(c).overs;
      });
  }
  std::vector<std::string> log;  // without the per-frame Over
  int overs = 0;
};

using Log = std::vector<std::string>;

class MouseEventsTest : public ::testing::Test {
 protected:
  MouseEventsTest() {
    auto camObject = GameObject::Create("Main Camera");
    camObject->SetTag(Camera::kMainCameraTag);
    camObject->transform()->SetPosition({0, 0, -10});
    cam = camObject->AddComponent<Camera>();
    cam->orthographic = true;
  }
  std::shared_ptr<MouseProbe> Box(const std::string& name, Vector3 at, Vector2 size = {2, 2}) {
    auto go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->AddComponent<BoxCollider2D>()->size = size;
    return go->AddComponent<MouseProbe>();
  }
  Vector2 ScreenOf(Vector2 world) const {
    Vector3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
  }
  void Frame() { rt.Tick(1.0f / 60); }

  Runtime rt;
  std::shared_ptr<Camera> cam;
};

TEST_F(MouseEventsTest, EnterDownDragUpAndExitFollowThePointer) {
  auto a = Box("a", {0, 0, 0});
  auto b = Box("b", {3, 0, 0});
  Input::PointerMove(ScreenOf({0.5f, 0.5f}));
  Frame();
  EXPECT_EQ(a->log, Log{"Enter"});
  EXPECT_EQ(MouseEvents::Hovered(), a->gameObject()->GetComponent<Collider2D>());
  Input::PointerDown(ScreenOf({0.5f, 0.5f}));
  Frame();
  Frame();  // held
  Input::PointerMove(ScreenOf({3, 0}));  // dragged over to b
  Frame();
  Input::PointerUp(ScreenOf({3, 0}));
  Frame();
  EXPECT_EQ(a->log, (Log{"Enter", "Down", "Drag", "Exit", "Drag", "Up"}));  // no click: released elsewhere
  EXPECT_EQ(b->log, Log{"Enter"});
  EXPECT_EQ(a->overs, 3);

  Input::PointerDown(ScreenOf({3, 0}));
  Input::PointerUp(ScreenOf({3, 0}));
  Frame();
  EXPECT_EQ(b->log, (Log{"Enter", "Down", "Up", "UpAsButton"}));
}

TEST_F(MouseEventsTest, TheNearestColliderOnARaycastLayerUnderAMainCameraGetsThem) {
  auto back = Box("back", {0, 0, 5});
  auto front = Box("front", {0, 0, 1});
  auto ignored = Box("ignored", {0, 0, 0});
  ignored->gameObject()->SetLayer(LayerMask::kIgnoreRaycastLayer);
  auto behind = Box("behind camera", {0, 0, -20});
  Input::PointerDown(ScreenOf({0, 0}));
  Frame();
  EXPECT_EQ(front->log, (Log{"Enter", "Down"}));
  EXPECT_TRUE(back->log.empty());
  EXPECT_TRUE(ignored->log.empty());
  EXPECT_TRUE(behind->log.empty());

  // A destroyed collider hears nothing more; the next one takes over.
  DestroyImmediate(front->gameObject());
  Frame();
  EXPECT_EQ(front->log, (Log{"Enter", "Down"}));
  EXPECT_EQ(back->log, Log{"Enter"});

  // Without a main camera nothing is under the pointer.
  cam->gameObject()->SetTag("Untagged");
  Frame();
  EXPECT_EQ(back->log, (Log{"Enter", "Exit"}));
  EXPECT_EQ(MouseEvents::Hovered(), nullptr);
}

TEST(Physics2DRayIntersectionTest, MeetsEachColliderInItsOwnPlane) {
  Runtime rt;
  auto near = GameObject::Create("near");
  near->transform()->SetPosition({2, 0, 4});
  near->AddComponent<BoxCollider2D>();
  auto far = GameObject::Create("far");
  far->transform()->SetPosition({4, 0, 8});
  far->AddComponent<CircleCollider2D>();
  // A slanted ray from the origin: x = z / 2.
  const Ray ray{{0, 0, 0}, glm::normalize(Vector3{1, 0, 2})};
  auto hit = Physics2D::GetRayIntersection(ray);
  ASSERT_NE(hit.collider, nullptr);
  EXPECT_EQ(hit.gameObject()->Name(), "near");
  EXPECT_NEAR(hit.point.x, 2, 1e-5);
  EXPECT_NEAR(hit.distance, std::sqrt(20.0f), 1e-4);
  EXPECT_EQ(Physics2D::GetRayIntersection(ray, 5).gameObject()->Name(), "near");
  EXPECT_EQ(Physics2D::GetRayIntersection(ray, 4).collider, nullptr);
  near->SetActive(false);
  EXPECT_EQ(Physics2D::GetRayIntersection(ray).gameObject()->Name(), "far");
  EXPECT_EQ(Physics2D::GetRayIntersection({{0, 0, 0}, {1, 0, 0}}).collider, nullptr);  // parallel to the planes
}

}  // namespace
