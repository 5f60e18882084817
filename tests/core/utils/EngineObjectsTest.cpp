// EngineExtend, Extension and the scene helpers of EngineUtils on a small
// scene driven by the runtime.
#include <gtest/gtest.h>

#include <cmath>

#include "core/utils/EngineExtend.h"
#include "core/utils/EngineUtils.h"
#include "core/utils/Errors.h"
#include "core/utils/Extension.h"
#include "core/utils/SystemExtend.h"
#include "platform/DeviceProfile.h"
#include "platform/EngineMath.h"
#include "platform/Runtime.h"
#include "platform/Time.h"

namespace {

using platform::GameObject;
using platform::Transform;
using platform::Vector3;
using Quor::Utils::EngineUtils;

class Marker : public platform::MonoBehaviour {
  QUOR_OBJECT(Marker, "Test.Marker", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<Marker>& b) {
    b.Field("speed", &Marker::speed).Field("label", &Marker::label).Field("name", &Marker::nameField);
    b.Message("Ping", &Marker::Ping);
  }
  void Ping() { ++pings; }
  float speed = 1;
  std::string label = "none";
  std::string nameField = "keep";
  int pings = 0;
};

class Other : public platform::MonoBehaviour {
  QUOR_OBJECT(Other, "Test.Other", platform::MonoBehaviour)
};

// At most one per object.
class Single : public platform::MonoBehaviour {
  QUOR_OBJECT(Single, "Test.Single", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<Single>& b) { b.DisallowMultiple(); }
};

// Never registered with the component registry.
class Unlisted : public platform::MonoBehaviour {
  QUOR_OBJECT(Unlisted, "Test.Unlisted", platform::MonoBehaviour)
};

class EngineObjectsTest : public ::testing::Test {
 protected:
  std::shared_ptr<GameObject> Make(const std::string& name, const std::shared_ptr<GameObject>& parent = nullptr) {
    return parent ? GameObject::Create(name, parent->transform()) : GameObject::Create(name);
  }
  platform::Runtime rt_;
};

TEST_F(EngineObjectsTest, NullTestsAgreeOnDestroyedObjects) {
  auto go = Make("A");
  auto m = go->AddComponent<Marker>();
  platform::Destroy(m);
  EXPECT_FALSE(Extension::IsNull(m));  // deferred: still there this frame
  rt_.Tick(0.016f);
  EXPECT_TRUE(Extension::IsNull(m));
  EXPECT_TRUE(SystemExtend::IsNull(m));
  EXPECT_TRUE(EngineUtils::IsNull(m));
  EXPECT_FALSE(EngineUtils::IsNull(go));
  EXPECT_TRUE(EngineUtils::IsNull(std::shared_ptr<GameObject>()));
}

TEST_F(EngineObjectsTest, PathsRootFirst) {
  auto a = Make("A");
  auto b = Make("B", a);
  auto c = Make("C", b);
  EXPECT_EQ(EngineExtend::GetFullPath(c->transform()), "A/B/C");
  EXPECT_EQ(Extension::ScenePath(c), "A/B/C");
  EXPECT_EQ(Extension::ScenePath(c->AddComponent<Marker>()), "A/B/C");
  EXPECT_EQ(Extension::ScenePath(a->transform()), "A");
}

TEST_F(EngineObjectsTest, ComponentsBelowTheObjectOnly) {
  auto root = Make("root");
  auto c1 = Make("c1", root);
  auto c2 = Make("c2", root);
  auto deep = Make("deep", c1);
  auto off = Make("off", root);
  auto mc1 = c1->AddComponent<Marker>();
  auto mc2 = c2->AddComponent<Marker>();
  auto mdeep = deep->AddComponent<Marker>();
  auto moff = off->AddComponent<Marker>();
  off->SetActive(false);
  const auto& type = Marker::StaticType();

  using List = std::vector<std::shared_ptr<platform::Component>>;
  // Without a component on the object itself, the first child's is kept.
  EXPECT_EQ(EngineExtend::GetComponentsInDirectChildren(root, type), (List{mc1, mdeep, mc2}));
  root->AddComponent<Marker>();
  EXPECT_EQ(EngineExtend::GetComponentsInDirectChildren(root, type), (List{mc1, mdeep, mc2}));
  EXPECT_EQ(EngineExtend::GetComponentsInDirectChildren(root, type, true),
            (List{mc1, mdeep, mc2, moff}));
  EXPECT_TRUE(EngineExtend::GetComponentsInDirectChildren(root, Other::StaticType()).empty());
  // Base types match too.
  EXPECT_EQ(EngineExtend::GetComponentsInDirectChildren(c2, platform::Transform::StaticType()).size(), 0u);
  EXPECT_EQ(EngineExtend::GetComponentsInDirectChildren(c1, platform::MonoBehaviour::StaticType()),
            (List{mdeep}));
}

TEST_F(EngineObjectsTest, GetOrAddIsOneOperation) {
  auto go = Make("A");
  auto first = Extension::RequireComponent<Marker>(go);
  ASSERT_TRUE(first);
  EXPECT_EQ(EngineExtend::SafeAddComponent<Marker>(go), first);
  EXPECT_EQ(EngineUtils::TryAddComponent<Marker>(go), first);
  EXPECT_EQ(Extension::RequireComponent<Marker>(std::shared_ptr<platform::Component>(first)), first);
  EXPECT_EQ(EngineExtend::SafeAddComponent(go, Marker::StaticType()), first);
  platform::ComponentRegistry::Instance().Register<Other>();
  auto other = Extension::RequireComponent(go->transform(), Other::StaticType());
  EXPECT_TRUE(platform::Cast<Other>(other));
  {
    platform::LogCapture log;  // a type the registry does not know: null, logged
    EXPECT_FALSE(Extension::RequireComponent(go, Unlisted::StaticType()));
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "Test.Unlisted"));
  }
  EXPECT_EQ(go->GetComponents<Marker>().size(), 1u);
  EXPECT_THROW(Extension::RequireComponent<Marker>(std::shared_ptr<GameObject>()), Quor::NullReferenceError);
}

TEST_F(EngineObjectsTest, RemovingComponentsKeepsTheTransform) {
  auto go = Make("A");
  go->AddComponent<Marker>();
  go->AddComponent<Other>();
  EngineExtend::RemoveComponent<Transform>(go);
  EngineExtend::RemoveComponent<Other>(go);
  rt_.Tick(0.016f);
  EXPECT_FALSE(go->GetComponent<Other>());
  EXPECT_TRUE(go->GetComponent<Marker>());
  EngineExtend::RemoveAllComponent(go);
  rt_.Tick(0.016f);
  ASSERT_EQ(go->Components().size(), 1u);
  EXPECT_TRUE(go->transform());
}

TEST_F(EngineObjectsTest, SafeCopyComponentCopiesFieldsEnabledAndTag) {
  auto src = Make("src");
  auto dst = Make("dst");
  auto m = src->AddComponent<Marker>();
  m->speed = 7.5f;
  m->label = "copied";
  m->nameField = "skipped";
  m->SetEnabled(false);
  src->SetTag("Player");

  auto copy = platform::Cast<Marker>(
      EngineExtend::SafeCopyComponent(dst, src, platform::MonoBehaviour::StaticType()));
  ASSERT_TRUE(copy);  // the concrete type, found through a base type
  EXPECT_EQ(copy->gameObject(), dst);
  EXPECT_FLOAT_EQ(copy->speed, 7.5f);
  EXPECT_EQ(copy->label, "copied");
  EXPECT_EQ(copy->nameField, "keep");
  EXPECT_FALSE(copy->enabled());
  EXPECT_EQ(dst->tag(), "Player");
  EXPECT_THROW(EngineExtend::SafeCopyComponent(dst, src, Other::StaticType()), Quor::NullReferenceError);
}

TEST_F(EngineObjectsTest, ParentingAndScaleHelpers) {
  auto parent = Make("P");
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetLocalScale(Vector3(2));
  auto child = Make("C");
  child->transform()->SetPosition({12, 0, 0});
  child->transform()->SetLocalScale(Vector3(3));

  EngineExtend::SetParentAndScale(child->transform(), parent->transform());
  EXPECT_EQ(child->transform()->parent(), parent->transform());
  EXPECT_EQ(child->transform()->localScale(), Vector3(1));
  EXPECT_FLOAT_EQ(child->transform()->localPosition().x, 1);  // world position kept

  auto other = Make("O");
  other->transform()->SetPosition({5, 5, 5});
  EngineExtend::SetParentAndScale(other, parent->transform());
  EXPECT_EQ(other->transform()->localPosition(), Vector3(0));
  EngineExtend::SetParentAndScale(std::shared_ptr<GameObject>(), parent->transform());  // nothing

  EngineExtend::SetScale(other, 1, 2, 3);
  EXPECT_EQ(other->transform()->localScale(), Vector3(1, 2, 3));
  EngineExtend::ScaleOne(other);
  EXPECT_EQ(other->transform()->localScale(), Vector3(1));
  EngineExtend::SetPos(other->transform(), 1, 2, 3);
  EXPECT_FLOAT_EQ(other->transform()->position().y, 2);
}

TEST_F(EngineObjectsTest, RectHelpersNeedARect) {
  auto ui = GameObject::CreateWithRectTransform("ui");
  auto rt = platform::Cast<platform::RectTransform>(ui->transform());
  EngineExtend::SetAnchoredPosition(rt, 3, 4);
  EXPECT_EQ(rt->anchoredPosition(), platform::Vector2(3, 4));
  EngineExtend::SetAnchoredPositionTR(ui->transform(), 5, 6);
  EXPECT_EQ(rt->anchoredPosition(), platform::Vector2(5, 6));
  EngineExtend::SetPivot(ui->transform(), 0, 1);
  EXPECT_EQ(rt->pivot(), platform::Vector2(0, 1));
  EngineExtend::SetSizeDelta(ui, 200, 50);
  EXPECT_EQ(EngineExtend::GetSizeDelta(ui), platform::Vector2(200, 50));

  auto plain = Make("plain");
  EXPECT_THROW(EngineExtend::SetAnchoredPositionTR(plain->transform(), 1, 1), Quor::NullReferenceError);
  EXPECT_THROW(EngineExtend::GetSizeDelta(plain), Quor::NullReferenceError);
}

TEST_F(EngineObjectsTest, InvokeRealTimeRunsOnRealTime) {
  auto go = Make("A");
  auto m = go->AddComponent<Marker>();
  auto second = go->AddComponent<Other>();
  platform::Time::SetTimeScale(0);  // real time, so it still fires
  auto handle = EngineExtend::InvokeRealTime(second, "Ping", 0.5f);
  ASSERT_TRUE(handle);
  rt_.Tick(0.3f);
  EXPECT_EQ(m->pings, 0);
  rt_.Tick(0.3f);
  EXPECT_EQ(m->pings, 1);  // the message reaches every component of the object
  EXPECT_TRUE(handle->IsFinished());
}

TEST_F(EngineObjectsTest, ChildLookups) {
  auto root = Make("root");
  auto a = Make("a", root);
  auto b = Make("b", a);
  auto sib = Make("sib", root);
  auto mb = b->AddComponent<Marker>();

  EXPECT_EQ(EngineUtils::Get<Marker>(root, "a/b"), mb);
  EXPECT_EQ(EngineUtils::Get<Marker>(root->transform(), "a/b"), mb);
  EXPECT_FALSE(EngineUtils::Get<Marker>(root, "a/x"));
  EXPECT_FALSE(EngineUtils::Get<Marker>(std::shared_ptr<GameObject>(), "a/b"));
  auto rootMarker = root->AddComponent<Other>();
  EXPECT_EQ(EngineUtils::Get<Marker>(std::shared_ptr<platform::Component>(rootMarker), "a/b"), mb);
  EXPECT_THROW(EngineUtils::Get<Marker>(std::shared_ptr<platform::Component>(rootMarker), "nope"),
               Quor::NullReferenceError);

  EXPECT_EQ(EngineUtils::Child(root, "a/b"), b);
  EXPECT_FALSE(EngineUtils::Child(root, "zz"));
  EXPECT_EQ(EngineUtils::Peer(a, "sib"), sib);
  EXPECT_EQ(EngineUtils::Peer(b->transform(), "x"), nullptr);
  EXPECT_THROW(EngineUtils::Peer(root, "a"), Quor::NullReferenceError);

  EngineUtils::ClearChild(root->transform());
  EXPECT_EQ(root->transform()->childCount(), 2);  // deferred
  rt_.Tick(0.016f);
  EXPECT_EQ(root->transform()->childCount(), 0);
  EXPECT_TRUE(platform::IsNull(b));
}

TEST_F(EngineObjectsTest, AddReplacesEveryComponentOfTheType) {
  auto go = Make("A");
  auto old = go->AddComponent<Other>();
  auto fresh = EngineUtils::Add<Other>(go);
  ASSERT_TRUE(fresh);
  EXPECT_NE(fresh, old);
  rt_.Tick(0.016f);
  EXPECT_TRUE(platform::IsNull(old));
  EXPECT_EQ(go->GetComponent<Other>(), fresh);
  EXPECT_FALSE(EngineUtils::Add<Other>(std::shared_ptr<GameObject>()));
}

// The engine refuses a second one-per-object component while the first
// still waits for its end-of-frame destroy; the old one goes, nothing replaces it.
TEST_F(EngineObjectsTest, AddOfAOnePerObjectComponentIsRefusedWhileTheOldOneAwaitsDestroy) {
  auto go = Make("A");
  auto single = go->AddComponent<Single>();
  EXPECT_FALSE(EngineUtils::Add<Single>(go));
  EXPECT_EQ(go->GetComponent<Single>(), single);
  rt_.Tick(0.016f);
  EXPECT_TRUE(platform::IsNull(single));
  EXPECT_FALSE(go->GetComponent<Single>());
}

TEST_F(EngineObjectsTest, LayerTagAndNameOverTheTree) {
  struct Case {
    const char* op;
    bool withChildren;
    bool childChanged;
  } cases[] = {{"layer", false, false}, {"layer", true, true}, {"tag", false, true},
               {"name", false, false},  {"name", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.op) + (c.withChildren ? " with children" : ""));
    auto root = Make("root");
    auto kid = Make("kid", root);
    auto grandkid = Make("grandkid", kid);
    kid->SetActive(false);  // inactive descendants are included
    std::string op = c.op;
    if (op == "layer") EngineUtils::SetObjLayer(root, 5, c.withChildren);
    if (op == "tag") EngineUtils::SetObjTag(root, "Enemy");
    if (op == "name") EngineUtils::SetObjName(root, "same", c.withChildren);
    auto changed = [&](const std::shared_ptr<GameObject>& g, const std::string& was) {
      if (op == "layer") return g->layer() == 5;
      if (op == "tag") return g->tag() == "Enemy";
      return g->Name() == "same" && was != "same";
    };
    EXPECT_TRUE(changed(root, "root"));
    EXPECT_EQ(changed(kid, "kid"), c.childChanged);
    EXPECT_EQ(changed(grandkid, "grandkid"), c.childChanged);
  }
  EngineUtils::SetObjTag(nullptr, "x");  // nothing for null
}

TEST_F(EngineObjectsTest, TransformResets) {
  auto parent = Make("P");
  parent->transform()->SetPosition({1, 2, 3});
  parent->transform()->SetEulerAngles({0, 90, 0});
  auto t = Make("T")->transform();
  t->SetLocalScale(Vector3(4));
  t->SetLocalEulerAngles({10, 20, 30});
  EngineUtils::ResetTransform(t, parent->transform(), {1, 0, 0});
  EXPECT_EQ(t->parent(), parent->transform());
  EXPECT_EQ(t->localPosition(), Vector3(1, 0, 0));
  EXPECT_EQ(t->localRotation(), platform::Quaternion(1, 0, 0, 0));
  EXPECT_EQ(t->localScale(), Vector3(1));

  EngineUtils::NormalizeTransform(t);
  EXPECT_EQ(t->localPosition(), Vector3(0));
  EXPECT_NEAR(platform::EngineMath::Angle(t->rotation(), platform::Quaternion(1, 0, 0, 0)), 0, 1e-3);
}

TEST_F(EngineObjectsTest, RotateTowardsTurnsBySpeed) {
  auto t = Make("T")->transform();
  // Facing +Z; the point on +X is 90 degrees away.
  float left = EngineUtils::RotateTowardsTrans(t, 10, 0, 0, 10);
  EXPECT_NEAR(left, 80, 0.05);
  EXPECT_NEAR(platform::EngineMath::Angle(t->rotation(), platform::Quaternion(1, 0, 0, 0)), 10, 0.05);
  for (int i = 0; i < 9; ++i) left = EngineUtils::RotateTowardsTrans(t, 10, 0, 0, 10);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(EngineUtils::RotateTowardsTrans(t, 10, 0, 0, 10), 0);
  EXPECT_NEAR(t->forward().x, 1, 1e-4);
}

TEST_F(EngineObjectsTest, RaycastsThroughThePhysicsWorld) {
  auto far = Make("far");
  far->transform()->SetPosition({0, 0, 20});
  far->AddComponent<platform::SphereCollider>();
  auto near = Make("near");
  near->transform()->SetPosition({0, 0, 5});
  near->AddComponent<platform::BoxCollider>();
  auto ignored = Make("ignored");
  ignored->transform()->SetPosition({0, 0, 2});
  ignored->AddComponent<platform::SphereCollider>();
  EngineUtils::SetObjLayer(ignored, platform::LayerMask::kIgnoreRaycastLayer);

  auto hit = EngineUtils::RaycastLine(Vector3(0), {0, 0, 1});
  ASSERT_TRUE(hit.collider);
  EXPECT_EQ(hit.gameObject(), near);
  EXPECT_FLOAT_EQ(hit.distance, 4.5f);
  EXPECT_EQ(EngineUtils::PhysicsRaycast({Vector3(0), {0, 0, 1}}).gameObject(), near);
  EXPECT_FALSE(EngineUtils::RaycastLine(Vector3(0), {0, 1, 0}).collider);  // empty record

  auto all = EngineUtils::RayCastLayer(Vector3(0), {0, 0, 1}, 100, -1);
  ASSERT_EQ(all.size(), 3u);  // creation order, not distance
  EXPECT_EQ(all[0].gameObject(), far);
  EXPECT_EQ(all[1].gameObject(), near);
  EXPECT_EQ(all[2].gameObject(), ignored);
  EXPECT_EQ(EngineUtils::RayCastLayer(Vector3(0), {0, 0, 1}, 10, EngineUtils::GetLayerBynNames({"Ignore Raycast"})).size(), 1u);
  EXPECT_EQ(EngineUtils::GetLayerBynNames({"Default", "UI"}), (1 << 0) | (1 << 5));

  auto flat = Make("flat");
  flat->transform()->SetPosition({3, 0, 0});
  flat->AddComponent<platform::CircleCollider2D>();
  auto hits2d = EngineUtils::RayCastLayer2D({0, 0}, {1, 0}, 10, -1);
  ASSERT_EQ(hits2d.size(), 1u);
  EXPECT_EQ(hits2d[0].gameObject(), flat);
  EXPECT_FLOAT_EQ(hits2d[0].distance, 2.5f);
}

TEST_F(EngineObjectsTest, PointConversionsBetweenUiScreenAndWorld) {
  platform::ScopedDeviceProfile profile{platform::DeviceProfile{}};  // 1920 x 1080
  auto ui = Make("ui")->AddComponent<platform::Camera>();
  ui->orthographic = true;
  ui->orthographicSize = 540;  // one unit per pixel
  ui->transform()->SetPosition({960, 540, -100});
  auto main = Make("main")->AddComponent<platform::Camera>();
  main->orthographic = true;
  main->orthographicSize = 5;
  main->gameObject()->SetTag(platform::Camera::kMainCameraTag);

  EXPECT_EQ(EngineUtils::UIPointToScreenPoint({3, 4, 5}, nullptr), platform::Vector2(3, 4));
  platform::Vector2 sp = EngineUtils::UIPointToScreenPoint({100, 200, 0}, ui);
  EXPECT_NEAR(sp.x, 100, 1e-3);
  EXPECT_NEAR(sp.y, 200, 1e-3);
  Vector3 w = EngineUtils::ScreenPointToWorldPoint({960, 540}, ui);
  EXPECT_FLOAT_EQ(w.x, 960);
  EXPECT_FLOAT_EQ(w.z, -100);
  // No camera: the main one, which maps the screen centre to its own x, y.
  w = EngineUtils::ScreenPointToWorldPoint({960, 540});
  EXPECT_NEAR(glm::length(w - Vector3(0)), 0, 1e-3);
  EXPECT_NEAR(EngineUtils::UIPointToWorldPoint({100, 200, 0}, ui).x, 100, 1e-3);
  EXPECT_NEAR(EngineUtils::UIPointToWorldPoint1({960, 1080, 0}, ui).y, 5, 1e-3);

  main->gameObject()->SetActive(false);
  EXPECT_THROW(EngineUtils::ScreenPointToWorldPoint({0, 0}), Quor::NullReferenceError);
  EngineExtend::SetClearFlags(ui, platform::CameraClearFlags::Depth);
  EXPECT_EQ(ui->clearFlags, platform::CameraClearFlags::Depth);
}

TEST_F(EngineObjectsTest, ExactTypeTests) {
  auto go = Make("A");
  auto ui = GameObject::CreateWithRectTransform("ui");
  EXPECT_TRUE(EngineUtils::IsSceneObject(go.get()));
  EXPECT_FALSE(EngineUtils::IsSceneObject(go->transform().get()));
  EXPECT_TRUE(EngineUtils::IsTransform(ui->transform().get()));
  EXPECT_TRUE(EngineUtils::IsTransform(go->transform().get()));
  EXPECT_TRUE(EngineUtils::IsRectTransform(ui->transform().get()));
  EXPECT_FALSE(EngineUtils::IsRectTransform(go->transform().get()));
  EXPECT_FALSE(EngineUtils::IsTransform(nullptr));
  EXPECT_TRUE(EngineUtils::IsVector3(Vector3(1)));
  EXPECT_FALSE(EngineUtils::IsVector3(platform::Vector2(1)));
  EXPECT_TRUE(EngineUtils::IsVector4(platform::Vector4(1)));
}

}  // namespace
