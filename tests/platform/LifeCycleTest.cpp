#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "platform/Transform.h"

using namespace platform;
using testrt::Events;
using testrt::Rec;
using testrt::Recorder;

namespace {

class LifeCycle : public testrt::RuntimeTest {};

using Strings = std::vector<std::string>;

TEST_F(LifeCycle, OrderAcrossHierarchyAndObjectsCreatedDuringAFrame) {
  auto parent = GameObject::Create("P");
  auto child = GameObject::Create("C", parent->transform());
  auto a = Rec(parent, "a");
  auto b = Rec(child, "b");
  auto a2 = Rec(parent, "a2");  // added later, but on an earlier object: runs before b
  EXPECT_EQ(Events(), (Strings{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "a2:Awake", "a2:OnEnable"}));
  Events().clear();

  std::shared_ptr<GameObject> spawned;
  a->onUpdate = [&](Recorder& self) {
    if (spawned) return;
    spawned = GameObject::Create("S");
    Rec(spawned, "s");
    self.Note("spawned");
  };
  rt.Tick(0.01f);  // no fixed step at this delta
  // Start in the order the components were enabled; updates by object
  // creation order, then component order.
  EXPECT_EQ(Events(), (Strings{"a:Start", "b:Start", "a2:Start", "a:Update", "s:Awake", "s:OnEnable", "a:spawned",
                               "a2:Update", "b:Update", "a:LateUpdate", "a2:LateUpdate", "b:LateUpdate"}));
  Events().clear();
  rt.Tick(0.01f);
  // The object made during the last frame starts before its first update and
  // joins the dispatch after the older objects.
  EXPECT_EQ(Filtered({"FixedUpdate"}), (Strings{"s:Start", "a:Update", "a2:Update", "b:Update", "s:Update",
                                                "a:LateUpdate", "a2:LateUpdate", "b:LateUpdate", "s:LateUpdate"}));
}

TEST_F(LifeCycle, StartWaitsForTheFirstEnableAndRunsOnce) {
  auto go = GameObject::Create("G");
  auto r = Rec(go, "r");
  r->SetEnabled(false);
  rt.Tick(0.01f);
  EXPECT_FALSE(r->HasStarted());
  EXPECT_EQ(r->updates, 0);
  r->SetEnabled(true);
  rt.Tick(0.01f);
  r->SetEnabled(false);
  r->SetEnabled(true);
  rt.Tick(0.01f);
  EXPECT_EQ(Filtered({"FixedUpdate", "LateUpdate"}),
            (Strings{"r:Awake", "r:OnEnable", "r:OnDisable", "r:OnEnable", "r:Start", "r:Update", "r:OnDisable",
                     "r:OnEnable", "r:Update"}));
}

TEST_F(LifeCycle, ActivationFollowsTheHierarchy) {
  auto root = GameObject::Create("Root");
  auto mid = GameObject::Create("Mid", root->transform());
  auto leaf = GameObject::Create("Leaf", mid->transform());
  root->SetActive(false);
  auto r = Rec(leaf, "leaf");
  // Awake waits until the object is really active.
  EXPECT_TRUE(Events().empty());
  EXPECT_TRUE(leaf->activeSelf());
  EXPECT_FALSE(leaf->activeInHierarchy());

  mid->SetActive(false);
  root->SetActive(true);
  EXPECT_TRUE(Events().empty()) << "mid is still inactive itself";
  mid->SetActive(true);
  EXPECT_EQ(Events(), (Strings{"leaf:Awake", "leaf:OnEnable"}));
  rt.Tick(0.01f);
  Events().clear();

  root->SetActive(false);
  rt.Tick(0.01f);
  root->SetActive(true);
  rt.Tick(0.01f);
  // No second Start; no update while inactive.
  EXPECT_EQ(Filtered({"FixedUpdate", "LateUpdate"}), (Strings{"leaf:OnDisable", "leaf:OnEnable", "leaf:Update"}));

  // Re-parenting under an inactive object deactivates too.
  auto off = GameObject::Create("Off");
  off->SetActive(false);
  Events().clear();
  leaf->transform()->SetParent(off->transform());
  EXPECT_FALSE(leaf->activeInHierarchy());
  EXPECT_EQ(Events(), (Strings{"leaf:OnDisable", "leaf:ParentChanged"}));
}

// Objects of an activated subtree that have no behaviour are passed over;
// one that gets a behaviour from a callback of the same activation hears of
// its life once, through the adding itself.
TEST_F(LifeCycle, ABehaviourAddedDuringActivationToABareObjectIsToldOnce) {
  auto root = GameObject::Create("Root");
  auto bare = GameObject::Create("Bare", root->transform());
  auto bareLeaf = GameObject::Create("BareLeaf", bare->transform());
  auto leaf = GameObject::Create("Leaf", bare->transform());
  root->SetActive(false);
  auto r = Rec(root, "r");
  auto l = Rec(leaf, "l");
  std::shared_ptr<Recorder> late;
  r->onAwake = [&](Recorder&) {
    if (!late) late = Rec(bareLeaf, "late");
  };
  root->SetActive(true);
  EXPECT_EQ(Events(), (Strings{"r:Awake", "late:Awake", "late:OnEnable", "r:OnEnable", "l:Awake", "l:OnEnable"}));
  EXPECT_TRUE(bare->activeInHierarchy());
  EXPECT_TRUE(bareLeaf->activeInHierarchy());
  Events().clear();
  root->SetActive(false);
  EXPECT_EQ(Events(), (Strings{"r:OnDisable", "late:OnDisable", "l:OnDisable"}));
  EXPECT_FALSE(bareLeaf->activeInHierarchy());
}

TEST_F(LifeCycle, DeferredAndImmediateDestroyAndTheNullTest) {
  auto a = GameObject::Create("A");
  auto child = GameObject::Create("AChild", a->transform());
  auto ra = Rec(a, "a");
  auto rc = Rec(child, "c");
  auto b = GameObject::Create("B");
  auto rb = Rec(b, "b");
  rt.Tick(0.01f);
  Events().clear();

  Destroy(a);
  EXPECT_FALSE(IsNull(a)) << "a deferred destroy takes effect at the end of the frame";
  EXPECT_FALSE(IsNull(ra));
  rt.Tick(0.01f);
  EXPECT_TRUE(IsNull(a));
  EXPECT_TRUE(IsNull(child)) << "the subtree goes with it";
  EXPECT_TRUE(IsNull(ra));
  EXPECT_THROW(a->CheckAlive("transform"), DestroyedObjectError);
  // It still ran its updates this frame, then disable before destroy.
  EXPECT_EQ(Filtered({"FixedUpdate", "LateUpdate", "b:Update"}),
            (Strings{"a:Update", "c:Update", "a:OnDisable", "c:OnDisable", "a:OnDestroy", "c:OnDestroy"}));

  Events().clear();
  DestroyImmediate(rb);
  EXPECT_TRUE(IsNull(rb));
  EXPECT_FALSE(IsNull(b));
  EXPECT_EQ(b->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(Events(), (Strings{"b:OnDisable", "b:OnDestroy"}));
  EXPECT_EQ(rt.Objects().size(), 1u);

  // The transform cannot go on its own.
  LogCapture cap;
  DestroyImmediate(b->transform());
  EXPECT_TRUE(cap.Contains(LogType::Error, "Destroying the transform component is not permitted"));
  EXPECT_FALSE(IsNull(b->transform()));
}

TEST_F(LifeCycle, DestroyImmediateOfALaterComponentDuringDispatch) {
  auto first = GameObject::Create("First");
  auto second = GameObject::Create("Second");
  auto r1 = Rec(first, "1");
  std::weak_ptr<Recorder> r2 = Rec(second, "2");
  rt.Tick(0.01f);
  Events().clear();
  r1->onUpdate = [victim = second](Recorder&) mutable {
    if (victim) DestroyImmediate(victim);
    victim.reset();
  };
  second.reset();
  rt.Tick(0.01f);
  // The dropped object is skipped in this frame's remaining phases and freed after it.
  EXPECT_EQ(Filtered({"FixedUpdate", "LateUpdate"}), (Strings{"1:Update", "2:OnDisable", "2:OnDestroy"}));
  EXPECT_TRUE(r2.expired());
}

TEST_F(LifeCycle, DisablingALaterComponentDuringDispatchSkipsItAtOnce) {
  auto a = Rec(GameObject::Create("A"), "a");
  auto b = Rec(GameObject::Create("B"), "b");
  rt.Tick(0.01f);
  a->onUpdate = [&](Recorder&) { b->SetEnabled(!b->enabled()); };
  rt.Tick(0.01f);
  EXPECT_EQ(b->updates, 1);
  rt.Tick(0.01f);  // a enables it again before its turn
  EXPECT_EQ(b->updates, 1) << "enabled during the walk: it joins from the next dispatch";
  a->onUpdate = nullptr;
  rt.Tick(0.01f);
  EXPECT_EQ(b->updates, 2);
}

TEST_F(LifeCycle, ThrowingHandlerIsLoggedAndOthersRun) {
  auto go = GameObject::Create("G");
  auto bad = Rec(go, "bad");
  auto good = Rec(go, "good");
  bad->onUpdate = [](Recorder&) { throw std::runtime_error("boom in update"); };
  LogCapture cap;
  rt.Tick(0.01f);
  EXPECT_TRUE(cap.Contains(LogType::Error, "boom in update"));
  EXPECT_EQ(good->updates, 1);
}

TEST_F(LifeCycle, ApplicationEventsReachEnabledBehavioursInOrder) {
  auto a = GameObject::Create("A");
  auto b = GameObject::Create("B");
  auto ra = Rec(a, "a");
  auto rb = Rec(b, "b");
  auto rd = Rec(b, "disabled");
  rd->SetEnabled(false);
  Events().clear();
  rt.SetPause(true);
  rt.SetPause(false);
  rt.SetFocus(false);
  rt.Quit();
  EXPECT_EQ(Events(), (Strings{"a:Pause", "b:Pause", "a:Resume", "b:Resume", "a:Blur", "b:Blur", "a:Quit", "b:Quit"}));
  EXPECT_TRUE(rt.IsQuitting());
}

class Single : public MonoBehaviour {
  QUOR_OBJECT(Single, "Test.Single", MonoBehaviour)
 public:
  static void Describe(TypeBuilder<Single>& b) { b.DisallowMultiple(); }
};

class NeedsSingle : public MonoBehaviour {
  QUOR_OBJECT(NeedsSingle, "Test.NeedsSingle", MonoBehaviour)
 public:
  static void Describe(TypeBuilder<NeedsSingle>& b) { b.Requires<Single>(); }
};

TEST_F(LifeCycle, AttributesOnePerObjectAndRequiredComponents) {
  auto go = GameObject::Create("G");
  LogCapture cap;
  auto n = go->AddComponent<NeedsSingle>();
  ASSERT_NE(n, nullptr);
  auto s = go->GetComponent<Single>();
  ASSERT_NE(s, nullptr) << "the required component comes first";
  EXPECT_EQ(go->Components()[1], s);
  EXPECT_EQ(go->AddComponent<Single>(), nullptr);
  EXPECT_TRUE(cap.Contains(LogType::Error, "because such a component is already added"));
  DestroyImmediate(s);
  EXPECT_FALSE(IsNull(s)) << "a required component stays while its dependant is there";
  EXPECT_TRUE(cap.Contains(LogType::Error, "depends on it"));
  // Get-or-add and lookups by runtime type and name.
  EXPECT_EQ(go->GetOrAddComponent<Single>(), s);
  EXPECT_EQ(go->GetComponent("Test.NeedsSingle"), n);
  EXPECT_EQ(go->GetComponent("NeedsSingle"), n);
  EXPECT_EQ(go->GetComponent(MonoBehaviour::StaticType()), s) << "first in component order";
  // By name once the type is known to the registry (as scene documents need).
  ComponentRegistry::Instance().Register<testrt::Recorder>();
  EXPECT_NE(go->AddComponent("Test.Recorder"), nullptr);
  EXPECT_EQ(go->AddComponent("No.Such.Type"), nullptr);
}

TEST_F(LifeCycle, ComponentsInChildrenAndParents) {
  auto root = GameObject::Create("R");
  auto a = GameObject::Create("A", root->transform());
  auto a1 = GameObject::Create("A1", a->transform());
  auto b = GameObject::Create("B", root->transform());
  auto ra1 = Rec(a1, "a1");
  auto rb = Rec(b, "b");
  auto rr = Rec(root, "r");
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), rr) << "self first";
  EXPECT_EQ(a->GetComponentInChildren<Recorder>(), ra1);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(), (std::vector<std::shared_ptr<Recorder>>{rr, ra1, rb}));
  a->SetActive(false);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(), (std::vector<std::shared_ptr<Recorder>>{rr, rb}));
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 3u);
  EXPECT_EQ(a1->GetComponentInParent<Recorder>(true), ra1);
  EXPECT_EQ(a1->GetComponentInParent<Transform>(true), a1->transform());
  EXPECT_EQ(b->GetComponentInParent<Recorder>(), rb);
}

}  // namespace
