#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "platform/EngineMath.h"
#include "platform/RectTransform.h"
#include "platform/Transform.h"

using namespace platform;
namespace em = platform::EngineMath;

namespace {

class Transforms : public testrt::RuntimeTest {};

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(Transforms, WorldPoseThroughTheParentChain) {
  auto p = GameObject::Create("P")->transform();
  auto c = GameObject::Create("C", p)->transform();
  p->SetLocalPosition({1, 0, 0});
  p->SetLocalEulerAngles({0, 90, 0});
  p->SetLocalScale({2, 2, 2});
  c->SetLocalPosition({0, 0, 1});
  ExpectNear(c->position(), {3, 0, 0});
  ExpectNear(c->forward(), {1, 0, 0});
  EXPECT_EQ(c->lossyScale(), Vector3(2));
  c->SetPosition({1, 0, -4});
  ExpectNear(c->localPosition(), {2, 0, 0});

  p->SetLocalScale({2, 3, 0.5f});
  c->SetLocalEulerAngles({10, 20, 30});
  for (Vector3 v : {Vector3{0.5f, -1, 3}, Vector3{-7, 2, 0.25f}})
    ExpectNear(c->InverseTransformPoint(c->TransformPoint(v)), v);
  ExpectNear(em::MultiplyPoint(c->worldToLocalMatrix() * c->localToWorldMatrix(), {4, 5, 6}), {4, 5, 6});
  ExpectNear(c->TransformDirection({0, 0, 1}), c->forward());
}

TEST_F(Transforms, SetParentKeepsWorldPoseOrLocalValues) {
  auto a = GameObject::Create("A")->transform();
  auto b = GameObject::Create("B")->transform();
  a->SetPosition({5, 0, 0});
  a->SetEulerAngles({0, 180, 0});
  b->SetPosition({1, 2, 3});
  b->SetParent(a);
  ExpectNear(b->position(), {1, 2, 3});
  ExpectNear(b->localPosition(), {4, 2, -3});
  ExpectNear(b->eulerAngles(), {0, 0, 0}, 1e-3f);
  auto c = GameObject::Create("C")->transform();
  c->SetLocalPosition({1, 0, 0});
  c->SetParent(a, false);
  ExpectNear(c->localPosition(), {1, 0, 0});
  ExpectNear(c->position(), {4, 0, 0});
  LogCapture cap;
  a->SetParent(b);
  EXPECT_TRUE(cap.Contains(LogType::Error, "Cannot make a transform a child of itself"));
  EXPECT_EQ(a->parent(), nullptr);
}

TEST_F(Transforms, HierarchyOrderPathsAndLookups) {
  auto root = GameObject::Create("Bg")->transform();
  auto title = GameObject::Create("Title", root)->transform();
  auto content = GameObject::Create("Content", root)->transform();
  auto text = GameObject::Create("Text", content)->transform();
  content->gameObject()->SetActive(false);
  EXPECT_EQ(root->Find("Content/Text"), text) << "inactive children are found";
  EXPECT_EQ(root->Find("Content/Nope"), nullptr);
  EXPECT_EQ(text->FullPath(), "Bg/Content/Text");
  EXPECT_EQ(text->root(), root);
  EXPECT_EQ(root->childCount(), 2);
  EXPECT_EQ(title->GetSiblingIndex(), 0);
  title->SetAsLastSibling();
  EXPECT_EQ(root->GetChild(0), content);
  EXPECT_EQ(root->GetChild(1), title);
  content->SetSiblingIndex(5);
  EXPECT_EQ(root->GetChild(1), content);
  LogCapture cap;
  EXPECT_EQ(root->GetChild(2), nullptr);
  EXPECT_TRUE(cap.Contains(LogType::Error, "out of bounds"));
  // Root order lives in the scene.
  auto other = GameObject::Create("Other")->transform();
  EXPECT_EQ(other->GetSiblingIndex(), 1);
  other->SetAsFirstSibling();
  EXPECT_EQ(rt.Scenes().GetActiveScene()->GetRootGameObjects()[0], other->gameObject());
  // Two objects may share a name: the first active one in creation order wins.
  auto dup = GameObject::Create("Bg");
  EXPECT_EQ(GameObject::Find("Bg"), root->gameObject());
  root->gameObject()->SetActive(false);
  EXPECT_EQ(GameObject::Find("Bg"), dup);
}

TEST_F(Transforms, MovingTurningAndLooking) {
  auto t = GameObject::Create("T")->transform();
  t->SetEulerAngles({-30, 0, 0});
  EXPECT_NEAR(t->eulerAngles().x, 330.0f, 1e-3f);
  t->SetEulerAngles({0, 90, 0});
  t->Translate({0, 0, 1});
  ExpectNear(t->position(), {1, 0, 0});
  t->Translate({0, 0, 1}, Space::World);
  ExpectNear(t->position(), {1, 0, 1});
  t->Rotate({0, 90, 0});
  ExpectNear(t->forward(), {0, 0, -1});
  t->LookAt(Vector3{1, 0, 5});
  ExpectNear(t->forward(), {0, 0, 1});
  Quaternion before = t->rotation();
  t->LookAt(t->position());
  EXPECT_EQ(t->rotation(), before) << "a zero direction leaves the rotation";
  t->SetForward({1, 0, 0});
  ExpectNear(t->right(), {0, 0, -1});
  t->RotateAround({0, 0, 0}, {0, 1, 0}, 90);
  ExpectNear(t->position(), {1, 0, -1});
}

TEST_F(Transforms, RectTransformPlacesByAnchors) {
  auto canvasGo = GameObject::CreateWithRectTransform("Canvas");
  auto canvas = std::dynamic_pointer_cast<RectTransform>(canvasGo->transform());
  ASSERT_NE(canvas, nullptr);
  canvas->SetSizeDelta({200, 100});
  auto panel = std::dynamic_pointer_cast<RectTransform>(
      GameObject::CreateWithRectTransform("Panel", canvas)->transform());
  panel->SetAnchorMin({0, 0});
  panel->SetAnchorMax({1, 1});
  panel->SetSizeDelta({-20, -20});
  EXPECT_EQ(panel->rect(), (Rect{-90, -40, 180, 80}));
  EXPECT_EQ(panel->offsetMin(), Vector2(10, 10));
  EXPECT_EQ(panel->offsetMax(), Vector2(-10, -10));
  panel->SetOffsetMin({20, 0});
  EXPECT_EQ(panel->sizeDelta(), Vector2(-30, -10));
  EXPECT_EQ(panel->anchoredPosition(), Vector2(5, -5));
  EXPECT_EQ(panel->offsetMax(), Vector2(-10, -10));

  auto icon = std::dynamic_pointer_cast<RectTransform>(
      GameObject::CreateWithRectTransform("Icon", canvas)->transform());
  icon->SetAnchorMin({1, 1});
  icon->SetAnchorMax({1, 1});
  icon->SetSizeDelta({10, 10});
  icon->SetAnchoredPosition({-5, -5});
  // Top-right corner of the canvas, pulled in by half the icon.
  ExpectNear(icon->localPosition(), {95, 45, 0});
  auto corners = icon->GetWorldCorners();
  ExpectNear(corners[0], {90, 40, 0});
  ExpectNear(corners[2], {100, 50, 0});
  icon->SetLocalPosition({0, 0, 0});
  EXPECT_EQ(icon->anchoredPosition(), Vector2(-100, -50));
  panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50);
  EXPECT_FLOAT_EQ(panel->rect().width, 50);
  EXPECT_TRUE(panel->GetType().IsA(Transform::StaticType()));
  EXPECT_EQ(canvasGo->GetComponent<RectTransform>(), canvas);
  EXPECT_EQ(GameObject::Create("Plain")->GetComponent<RectTransform>(), nullptr);
}

}  // namespace
