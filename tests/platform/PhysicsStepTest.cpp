// Bodies, the physics stage of the fixed step and trigger contacts, in 3D
// and 2D, driven through Runtime::Tick on the default 0.02 s step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Collider.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/MonoBehaviour.h"
#include "platform/Overlap.h"
#include "platform/Physics.h"
#include "platform/Physics2D.h"
#include "platform/Rigidbody.h"
#include "platform/Runtime.h"
#include "platform/Transform.h"

namespace {

using namespace platform;

std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// Notes the trigger messages its object receives, with the other object.
class TriggerProbe : public MonoBehaviour {
  QUOR_OBJECT(TriggerProbe, "Test.TriggerProbe", MonoBehaviour)
 public:
  std::function<void()> onFixed;

 protected:
  void FixedUpdate() override {
    if (onFixed) onFixed();
  }
  void OnTriggerEnter(const std::shared_ptr<Collider>& other) override { Note("enter", other->gameObject()); }
  void OnTriggerExit(const std::shared_ptr<Collider>& other) override { Note("exit", other->gameObject()); }
  void OnTriggerEnter2D(const std::shared_ptr<Collider2D>& other) override { Note("enter2D", other->gameObject()); }
  void OnTriggerExit2D(const std::shared_ptr<Collider2D>& other) override { Note("exit2D", other->gameObject()); }

 private:
  void Note(const char* what, const std::shared_ptr<GameObject>& other) {
    Log().push_back(gameObject()->Name() + " " + what + " " + (other ? other->Name() : "?"));
  }
};

class PhysicsStepTest : public ::testing::Test {
 protected:
  PhysicsStepTest() { Log().clear(); }
  std::shared_ptr<GameObject> Obj(const std::string& name, Vector3 at) {
    auto go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->AddComponent<TriggerProbe>();
    return go;
  }
  std::shared_ptr<SphereCollider> Sphere(const std::shared_ptr<GameObject>& go, float r, bool trigger) {
    auto s = go->AddComponent<SphereCollider>();
    s->radius = r;
    s->SetIsTrigger(trigger);
    return s;
  }
  void Step() { rt.Tick(0.02f); }
  std::vector<std::string> TakeLog() {
    auto out = Log();
    Log().clear();
    return out;
  }
  Runtime rt;
};

using Strings = std::vector<std::string>;

TEST(Overlap, ExactShapeTestsRejectWhatTheBoundsAccept) {
  using namespace overlap;
  auto box = [](Vector3 c, Vector3 half, float yawDegrees = 0) {
    Box b;
    b.center = c;
    b.half = half;
    const float a = yawDegrees * 0.0174532924f;
    b.axis[0] = {std::cos(a), 0, -std::sin(a)};
    b.axis[2] = {std::sin(a), 0, std::cos(a)};
    return Shape3D::Of(b);
  };
  auto sphere = [](Vector3 c, float r) { return Shape3D::Of(Sphere{c, r}); };
  auto capsule = [](Vector3 a, Vector3 b, float r) { return Shape3D::Of(Capsule{a, b, r}); };
  struct Case {
    const char* what;
    Shape3D a, b;
    bool overlap;
  } cases[] = {
      {"spheres touching", sphere({0, 0, 0}, 1), sphere({2, 0, 0}, 1), true},
      {"spheres apart", sphere({0, 0, 0}, 1), sphere({2.01f, 0, 0}, 1), false},
      {"sphere on a box face", sphere({1.5f, 0, 0}, 0.5f), box({0, 0, 0}, {1, 1, 1}), true},
      // Inside the box's bounds diagonal, outside its corner.
      {"sphere off a box corner", sphere({1.6f, 1.6f, 0}, 0.8f), box({0, 0, 0}, {1, 1, 1}), false},
      {"sphere inside a box", sphere({0.2f, 0, 0}, 0.1f), box({0, 0, 0}, {1, 1, 1}), true},
      {"boxes overlapping", box({0, 0, 0}, {1, 1, 1}), box({1.9f, 0, 0}, {1, 1, 1}), true},
      // A box turned 45 degrees whose bounds reach the other box but whose
      // corner stops short of it.
      {"turned box short of a box", box({0, 0, 0}, {1, 1, 1}), box({2.5f, 0, 2.5f}, {1, 1, 1}, 45), false},
      {"turned box corner into a box", box({0, 0, 0}, {1, 1, 1}), box({2.3f, 0, 0}, {1, 1, 1}, 45), true},
      {"capsule through a sphere", capsule({-3, 0, 0}, {3, 0, 0}, 0.2f), sphere({0, 0.5f, 0}, 0.4f), true},
      {"capsule beside a sphere", capsule({-3, 0, 0}, {3, 0, 0}, 0.2f), sphere({0, 1, 0}, 0.4f), false},
      {"crossing capsules", capsule({-1, 0, 0}, {1, 0, 0}, 0.1f), capsule({0, -1, 0.15f}, {0, 1, 0.15f}, 0.1f), true},
      {"capsule end in a box", capsule({0, 0, 0}, {0, 0, 5}, 0.1f), box({0, 0, 0}, {1, 1, 1}), true},
      {"capsule past a box edge", capsule({1.3f, -5, 1.3f}, {1.3f, 5, 1.3f}, 0.4f), box({0, 0, 0}, {1, 1, 1}), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Overlaps(c.a, c.b), c.overlap);
    EXPECT_EQ(Overlaps(c.b, c.a), c.overlap);
  }

  auto rect = [](Vector2 c, Vector2 half, float degrees = 0) {
    overlap::Rect r;
    r.center = c;
    r.half = half;
    const float a = degrees * 0.0174532924f;
    r.axis[0] = {std::cos(a), std::sin(a)};
    r.axis[1] = {-std::sin(a), std::cos(a)};
    return Shape2D::Of(r);
  };
  auto circle = [](Vector2 c, float r) { return Shape2D::Of(Circle{c, r}); };
  struct Case2 {
    const char* what;
    Shape2D a, b;
    bool overlap;
  } cases2[] = {
      {"circles touching", circle({0, 0}, 1), circle({0, 2}, 1), true},
      {"circle off a rect corner", circle({1.6f, 1.6f}, 0.8f), rect({0, 0}, {1, 1}), false},
      {"circle on a rect edge", circle({1.5f, 0}, 0.5f), rect({0, 0}, {1, 1}), true},
      {"turned rect short of a rect", rect({0, 0}, {1, 1}), rect({2.5f, 2.5f}, {1, 1}, 45), false},
      {"rects overlapping", rect({0, 0}, {1, 1}), rect({1.5f, 1.5f}, {1, 1}), true},
  };
  for (const auto& c : cases2) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Overlaps(c.a, c.b), c.overlap);
    EXPECT_EQ(Overlaps(c.b, c.a), c.overlap);
  }
}

TEST_F(PhysicsStepTest, MovePositionLandsAtTheEndOfTheSameStepBeforeTriggers) {
  auto zone = Obj("zone", {5, 0, 0});
  Sphere(zone, 1, true);
  auto mover = Obj("mover", {0, 0, 0});
  Sphere(mover, 0.5f, false);
  auto body = mover->AddComponent<Rigidbody>();
  body->isKinematic = true;
  Vector3 seenInFixed{-1};
  mover->GetComponent<TriggerProbe>()->onFixed = [&] {
    seenInFixed = body->position();
    if (Physics::StepCount() == 0) body->MovePosition({4.8f, 0, 0});
  };
  Step();
  EXPECT_EQ(seenInFixed, Vector3(0));  // queued, not applied in the handler's stage
  EXPECT_EQ(mover->transform()->position(), Vector3(4.8f, 0, 0));
  EXPECT_EQ(body->position(), Vector3(4.8f, 0, 0));
  EXPECT_EQ(Physics::StepCount(), 1u);
  // The contact was found in the same step, to both objects.
  EXPECT_EQ(TakeLog(), (Strings{"zone enter mover", "mover enter zone"}));
  Step();
  EXPECT_EQ(seenInFixed, Vector3(4.8f, 0, 0));
  EXPECT_TRUE(TakeLog().empty());  // staying inside sends nothing

  body->MovePosition({20, 0, 0});
  body->MovePosition({10, 0, 0});  // the last one wins
  Step();
  EXPECT_EQ(mover->transform()->position(), Vector3(10, 0, 0));
  EXPECT_EQ(TakeLog(), (Strings{"zone exit mover", "mover exit zone"}));
  EXPECT_TRUE(Physics::TriggerPairs().empty());
}

TEST_F(PhysicsStepTest, ContactsNeedATriggerAndABodyAndNeverPairOneBody) {
  auto a = Obj("a", {0, 0, 0});
  Sphere(a, 1, false);
  auto b = Obj("b", {1, 0, 0});
  Sphere(b, 1, false);
  a->AddComponent<Rigidbody>();
  Step();
  EXPECT_TRUE(TakeLog().empty()) << "no trigger";

  b->GetComponent<SphereCollider>()->SetIsTrigger(true);
  auto c = Obj("c", {0, 0, 0.5f});
  Sphere(c, 1, true);  // two triggers without a body: no pair between b and c
  Step();
  EXPECT_EQ(TakeLog(), (Strings{"a enter b", "b enter a", "a enter c", "c enter a"}));

  // Two colliders of one body, one a trigger: never a contact.
  auto self = Obj("self", {50, 0, 0});
  self->AddComponent<Rigidbody>();
  Sphere(self, 1, true);
  Sphere(self, 1, false);
  auto child = GameObject::Create("child", self->transform());
  child->AddComponent<SphereCollider>();  // the parent's body is its body too
  Step();
  EXPECT_TRUE(TakeLog().empty());
  EXPECT_EQ(Physics::TriggerPairs().size(), 2u);
}

TEST_F(PhysicsStepTest, ContactsEndWhenAColliderIsDisabledDestroyedOrItsObjectDeactivated) {
  struct Case {
    const char* what;
    std::function<void(const std::shared_ptr<GameObject>&)> end;
    Strings expected;
  } cases[] = {
      {"collider disabled", [](auto go) { go->template GetComponent<SphereCollider>()->SetEnabled(false); },
       {"zone exit mover", "mover exit zone"}},
      {"collider destroyed", [](auto go) { Destroy(go->template GetComponent<SphereCollider>()); },
       {"zone exit mover", "mover exit zone"}},
      {"object deactivated", [](auto go) { go->SetActive(false); }, {"zone exit mover", "mover exit zone"}},
      // The destroyed object hears nothing; the other side still does.
      {"object destroyed", [](auto go) { Destroy(go); }, {"zone exit mover"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto zone = Obj("zone", {0, 0, 0});
    Sphere(zone, 1, true);
    auto mover = Obj("mover", {0.5f, 0, 0});
    Sphere(mover, 0.5f, false);
    mover->AddComponent<Rigidbody>();
    Step();
    EXPECT_EQ(TakeLog().size(), 2u);
    c.end(mover);
    Step();  // a destroy lands at the end of this frame
    Step();
    EXPECT_EQ(TakeLog(), c.expected);
    EXPECT_TRUE(Physics::TriggerPairs().empty());
    Destroy(zone);
    if (!mover->IsDestroyed()) Destroy(mover);
    Step();
    TakeLog();
  }
}

TEST_F(PhysicsStepTest, TwoDimensionalContactsFollowThreeDimensionalOnesInTheStep) {
  auto zone = Obj("zone", {0, 0, 0});
  Sphere(zone, 2, true);
  auto box2 = zone->AddComponent<BoxCollider2D>();
  box2->size = {2, 2};
  box2->SetIsTrigger(true);
  auto mover = Obj("mover", {3, 3, 0});
  Sphere(mover, 0.5f, false);
  mover->AddComponent<Rigidbody>();
  auto circle = mover->AddComponent<CircleCollider2D>();
  circle->radius = 0.5f;
  auto body2 = mover->AddComponent<Rigidbody2D>();
  body2->MovePosition({1.4f, 0});  // the 2D body moves the transform: the 3D sphere goes along
  Step();
  EXPECT_EQ(mover->transform()->position(), Vector3(1.4f, 0, 0));
  EXPECT_EQ(TakeLog(), (Strings{"zone enter mover", "mover enter zone", "zone enter2D mover", "mover enter2D zone"}));
  EXPECT_EQ(Physics2D::TriggerPairs().size(), 1u);
  body2->MovePosition({1.6f, 0});  // past the box's edge, still inside the sphere's reach
  Step();
  EXPECT_EQ(TakeLog(), (Strings{"zone exit2D mover", "mover exit2D zone"}));
}

TEST_F(PhysicsStepTest, RaycastIntoAReusedBufferKeepsCreationOrderAndSkipsAColliderDestroyedMeanwhile) {
  auto far = GameObject::Create("far");
  far->transform()->SetPosition({0, 0, 20});
  far->AddComponent<SphereCollider>();
  auto near = GameObject::Create("near");
  near->transform()->SetPosition({0, 0, 5});
  near->AddComponent<BoxCollider>();
  std::vector<RaycastHit> hits;
  ASSERT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, -1, hits), 2);
  EXPECT_EQ(hits[0].gameObject(), far);  // creation order, not distance
  EXPECT_EQ(hits[1].gameObject(), near);
  auto* storage = hits.data();
  DestroyImmediate(far);
  ASSERT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, -1, hits), 1);
  EXPECT_EQ(hits[0].gameObject(), near);
  EXPECT_EQ(hits.data(), storage);  // the buffer's storage was reused
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 4, -1, hits), 0);
  EXPECT_TRUE(hits.empty());
}

}  // namespace
