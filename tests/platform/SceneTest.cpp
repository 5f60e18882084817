#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "platform/RectTransform.h"
#include "platform/SceneDocument.h"
#include "platform/Transform.h"

using namespace platform;
using testrt::Events;
using testrt::Rec;
using testrt::Recorder;
using json = nlohmann::json;

namespace {

class Linker : public MonoBehaviour {
  QUOR_OBJECT(Linker, "Test.Scenes.Linker", MonoBehaviour)
 public:
  float speed = 1;
  Vector3 offset{0};
  std::vector<int> steps;
  std::shared_ptr<Transform> target;
  std::shared_ptr<GameObject> other;
  std::shared_ptr<Recorder> recorder;
  float speedAtAwake = -1;

  static void Describe(TypeBuilder<Linker>& b) {
    b.Field("speed", &Linker::speed)
        .Field("offset", &Linker::offset)
        .Field("steps", &Linker::steps)
        .Field("target", &Linker::target)
        .Field("other", &Linker::other)
        .Field("recorder", &Linker::recorder);
  }

 protected:
  void Awake() override { speedAtAwake = speed; }
};

// A component with lists of serialized records, by value and by pointer.
class Binder : public MonoBehaviour {
  QUOR_OBJECT(Binder, "Test.Scenes.Binder", MonoBehaviour)
 public:
  struct Entry {
    std::shared_ptr<Transform> target;
    std::string key = "unset";
    int weight = 0;
    static void DescribeRecord(RecordBuilder<Entry>& b) {
      b.Field("target", &Entry::target).Field("key", &Entry::key).Field("weight", &Entry::weight);
    }
  };
  std::vector<Entry> entries;
  std::vector<std::shared_ptr<Entry>> shared;

  static void Describe(TypeBuilder<Binder>& b) { b.Field("entries", &Binder::entries).Field("shared", &Binder::shared); }
};

const char* kLevel = R"({
  "objects": [
    {"name": "Main", "layer": 5, "tag": "Player",
     "transform": {"localPosition": [1, 2, 3], "localEulerAngles": [0, 90, 0]},
     "components": [
       {"type": "Test.Recorder", "fields": {"tag": "main"}},
       {"type": "Test.Scenes.Linker", "fields": {
          "speed": 4.5, "offset": [1, 0, -1], "steps": [3, 1],
          "target": {"ref": "Main/Arm"}, "other": {"ref": "Hidden"},
          "recorder": {"ref": "Main", "component": "Test.Recorder"}}}],
     "children": [
       {"name": "Arm", "transform": {"localPosition": [0, 0, 2]},
        "components": [{"type": "Test.Recorder", "fields": {"tag": "arm"}}]}]},
    {"name": "Hidden", "active": false,
     "components": [{"type": "Test.Recorder", "fields": {"tag": "hidden"}}]},
    {"name": "Panel", "transform": {"type": "Engine.RectTransform", "sizeDelta": [200, 50], "anchoredPosition": [10, 0]}}
  ]
})";

class Scenes : public testrt::RuntimeTest {
 protected:
  Scenes() {
    ComponentRegistry::Instance().Register<Recorder>();
    ComponentRegistry::Instance().Register<Linker>();
    EXPECT_TRUE(rt.Scenes().AddBuiltInScene("Level", std::string_view(kLevel)));
    EXPECT_TRUE(rt.Scenes().AddBuiltInScene("Empty", json{{"objects", json::array()}}));
  }
};

TEST_F(Scenes, DescriptionBuildsObjectsComponentsFieldsAndReferences) {
  auto scene = rt.Scenes().LoadScene("Level");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(rt.Scenes().GetActiveScene(), scene);
  auto roots = scene->GetRootGameObjects();
  ASSERT_EQ(roots.size(), 3u);
  auto main = roots[0];
  EXPECT_EQ(main->layer(), 5);
  EXPECT_TRUE(main->CompareTag("Player"));
  EXPECT_EQ(main->transform()->localPosition(), Vector3(1, 2, 3));
  auto link = main->GetComponent<Linker>();
  ASSERT_NE(link, nullptr);
  EXPECT_FLOAT_EQ(link->speedAtAwake, 4.5f) << "fields are set before Awake";
  EXPECT_EQ(link->offset, Vector3(1, 0, -1));
  EXPECT_EQ(link->steps, (std::vector<int>{3, 1}));
  EXPECT_EQ(link->target, main->transform()->Find("Arm"));
  EXPECT_EQ(link->other, roots[1]) << "references reach inactive objects";
  EXPECT_EQ(link->recorder, main->GetComponent<Recorder>());
  EXPECT_FALSE(roots[1]->activeSelf());
  // Awake and enable only on active objects, in creation order.
  EXPECT_EQ(Events(), (std::vector<std::string>{"main:Awake", "main:OnEnable", "arm:Awake", "arm:OnEnable"}));
  auto panel = std::dynamic_pointer_cast<RectTransform>(roots[2]->transform());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->sizeDelta(), Vector2(200, 50));
  EXPECT_EQ(GameObject::Find("Main/Arm"), main->transform()->Find("Arm")->gameObject());
  EXPECT_EQ(GameObject::Find("Hidden"), nullptr) << "Find skips inactive objects";
}

TEST_F(Scenes, SingleLoadKeepsOnlyObjectsKeptAcrossLoads) {
  auto kept = GameObject::Create("Kept");
  auto keptChild = GameObject::Create("KeptChild", kept->transform());
  DontDestroyOnLoad(kept);
  auto hidden = GameObject::Create("Afterimage");
  hidden->SetHideFlags(HideFlags::HideAndDontSave);
  auto plain = GameObject::Create("Plain");
  auto rp = Rec(plain, "plain");
  LogCapture cap;
  DontDestroyOnLoad(keptChild);
  EXPECT_TRUE(cap.Contains(LogType::Warning, "DontDestroyOnLoad only works for root GameObjects"));
  Events().clear();

  ASSERT_NE(rt.Scenes().LoadScene("Level"), nullptr);
  EXPECT_TRUE(IsNull(plain));
  EXPECT_EQ(Events().front(), "plain:OnDisable");
  EXPECT_FALSE(IsNull(kept));
  EXPECT_FALSE(IsNull(keptChild));
  EXPECT_FALSE(IsNull(hidden));
  EXPECT_EQ(kept->SceneRaw(), &rt.Scenes().DontDestroyOnLoadScene());
  ASSERT_NE(rt.Scenes().LoadScene("Empty"), nullptr);
  std::vector<std::string> names;
  for (auto& o : rt.Objects()) names.push_back(o->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Kept", "KeptChild", "Afterimage"}));
  EXPECT_EQ(rt.Scenes().sceneCount(), 1);
  EXPECT_EQ(rt.Scenes().GetActiveScene()->name(), "Empty");
}

TEST_F(Scenes, AdditiveLoadKeepsTheActiveScene) {
  auto first = rt.Scenes().LoadScene("Empty");
  rt.Scenes().LoadScene("Level", LoadSceneMode::Additive);
  EXPECT_EQ(rt.Scenes().sceneCount(), 2);
  EXPECT_EQ(rt.Scenes().GetActiveScene(), first);
}

TEST_F(Scenes, AsyncLoadCompletesAfterTheConfiguredFramesAndFiresTheEvent) {
  std::vector<std::string> loaded;
  int id = rt.Scenes().SubscribeSceneLoaded([&](Scene& s, LoadSceneMode) { loaded.push_back(s.name()); });
  rt.Scenes().SetAsyncLoadFrames(3);
  auto op = rt.Scenes().LoadSceneAsync("Level");
  ASSERT_NE(op, nullptr);
  std::vector<float> progress;
  bool seenDoneInRoutine = false;
  auto host = GameObject::Create("Host");
  DontDestroyOnLoad(host);
  auto r = Rec(host, "host");
  auto waiter = [](std::shared_ptr<SceneLoadOperation> op, bool* seen) -> Routine {
    co_yield op;
    *seen = op->IsDone();
  };
  r->StartCoroutine(waiter(op, &seenDoneInRoutine));
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(op->IsDone());
    rt.Tick(0.01f);
    progress.push_back(op->Progress());
  }
  EXPECT_TRUE(op->IsDone());
  ASSERT_EQ(progress.size(), 3u);
  EXPECT_NEAR(progress[0], 0.3f, 1e-6);
  EXPECT_NEAR(progress[1], 0.6f, 1e-6);
  EXPECT_EQ(progress[2], 1.0f);
  EXPECT_TRUE(seenDoneInRoutine) << "the routine resumed in the frame the load finished";
  EXPECT_EQ(op->scene()->name(), "Level");
  EXPECT_EQ(loaded, (std::vector<std::string>{"Level"}));
  rt.Scenes().UnsubscribeSceneLoaded(id);
  rt.Scenes().LoadScene("Empty");
  EXPECT_EQ(loaded.size(), 1u);
  ASSERT_EQ(rt.Scenes().LoadedEvents().size(), 2u);
  EXPECT_EQ(rt.Scenes().LoadedEvents()[1].name, "Empty");
}

TEST_F(Scenes, EmptyUnknownAndMalformedScenesGiveNullAndALogLine) {
  LogCapture cap;
  EXPECT_EQ(rt.Scenes().LoadSceneAsync(""), nullptr);
  EXPECT_EQ(rt.Scenes().LoadSceneAsync("Nowhere"), nullptr);
  EXPECT_EQ(rt.Scenes().LoadScene("Nowhere"), nullptr);
  EXPECT_EQ(cap.Count(LogType::Error), 3u);

  const std::vector<std::pair<const char*, std::string>> refusedAtAdd = {
      {"not json", "{\"objects\": ["},
      {"no objects", R"({"name": "x"})"},
      {"object not an object", R"({"objects": [3]})"},
      {"layer out of range", R"({"objects": [{"name": "a", "layer": 40}]})"},
      {"children not an array", R"({"objects": [{"name": "a", "children": {}}]})"},
      {"component without type", R"({"objects": [{"components": [{"fields": {}}]}]})"},
      {"deep nesting", std::string(R"({"objects": [)") + [] {
         std::string s;
         for (int i = 0; i < 200; ++i) s += R"({"children": [)";
         s += "{}";
         for (int i = 0; i < 200; ++i) s += "]}";
         return s;
       }() + "]}"},
  };
  for (const auto& [name, text] : refusedAtAdd) {
    SCOPED_TRACE(name);
    cap.Clear();
    EXPECT_FALSE(rt.Scenes().AddBuiltInScene(name, std::string_view(text)));
    EXPECT_TRUE(cap.Contains(LogType::Error, "is malformed"));
    EXPECT_EQ(rt.Scenes().LoadScene(name), nullptr);
  }
  // Type and field names are checked when the scene loads, since types may
  // register after the scene list is set up.
  const std::vector<std::pair<const char*, const char*>> refusedAtLoad = {
      {"unknown type", R"({"objects": [{"components": [{"type": "No.Such"}]}]})"},
      {"unknown field", R"({"objects": [{"components": [{"type": "Test.Recorder", "fields": {"nope": 1}}]}]})"},
      {"transform as component", R"({"objects": [{"components": [{"type": "Engine.Transform"}]}]})"},
  };
  for (const auto& [name, text] : refusedAtLoad) {
    SCOPED_TRACE(name);
    cap.Clear();
    ASSERT_TRUE(rt.Scenes().AddBuiltInScene(name, std::string_view(text)));
    size_t before = rt.Objects().size();
    EXPECT_EQ(rt.Scenes().LoadScene(name), nullptr);
    EXPECT_EQ(rt.Scenes().LoadSceneAsync(name), nullptr);
    EXPECT_TRUE(cap.Contains(LogType::Error, "is malformed"));
    EXPECT_EQ(rt.Objects().size(), before) << "nothing was created or destroyed";
  }
}

TEST_F(Scenes, AFieldOfTheWrongTypeKeepsItsDefault) {
  ASSERT_TRUE(rt.Scenes().AddBuiltInScene(
      "Odd", std::string_view(R"({"objects": [{"components": [{"type": "Test.Scenes.Linker",
          "fields": {"speed": "fast", "offset": [1, 2], "target": {"ref": "Missing"}}}]}]})")));
  LogCapture cap;
  auto scene = rt.Scenes().LoadScene("Odd");
  ASSERT_NE(scene, nullptr);
  auto link = scene->GetRootGameObjects()[0]->GetComponent<Linker>();
  EXPECT_FLOAT_EQ(link->speed, 1);
  EXPECT_EQ(link->offset, Vector3(0));
  EXPECT_EQ(link->target, nullptr);
  EXPECT_EQ(cap.Count(LogType::Error), 3u);
  EXPECT_TRUE(cap.Contains("Test.Scenes.Linker.speed"));
}

TEST_F(Scenes, RecordListsReadFromTemplatesAndCloneWithTheirReferencesRemapped) {
  ComponentRegistry::Instance().Register<Binder>();
  ASSERT_TRUE(rt.Scenes().AddBuiltInScene("Bound", std::string_view(R"({"objects": [{"name": "Root",
      "components": [{"type": "Test.Scenes.Binder", "fields": {
        "entries": [{"target": {"ref": "Root/Kid"}, "key": "a", "weight": 2}, {"key": "b"}, {"target": null}],
        "shared": [{"target": {"ref": "Root/Kid"}, "key": "s"}, null]}}],
      "children": [{"name": "Kid"}]}]})")));
  auto root = rt.Scenes().LoadScene("Bound", LoadSceneMode::Additive)->GetRootGameObjects()[0];
  auto kid = root->transform()->Find("Kid");
  auto b = root->GetComponent<Binder>();
  ASSERT_EQ(b->entries.size(), 3u);
  EXPECT_EQ(b->entries[0].target, kid);
  EXPECT_EQ(b->entries[0].key, "a");
  EXPECT_EQ(b->entries[0].weight, 2);
  EXPECT_EQ(b->entries[1].target, nullptr);
  EXPECT_EQ(b->entries[1].key, "b");
  EXPECT_EQ(b->entries[2].key, "unset") << "a missing or null key keeps the default";
  ASSERT_EQ(b->shared.size(), 2u);
  EXPECT_EQ(b->shared[0]->target, kid);
  EXPECT_EQ(b->shared[1], nullptr);

  auto copy = Instantiate(root);
  auto cb = copy->GetComponent<Binder>();
  auto ckid = copy->transform()->Find("Kid");
  EXPECT_EQ(cb->entries[0].target, ckid) << "points at the copy's own child";
  EXPECT_EQ(cb->entries[0].key, "a");
  ASSERT_EQ(cb->shared.size(), 2u);
  EXPECT_NE(cb->shared[0], b->shared[0]) << "a record held by pointer is the clone's own";
  EXPECT_EQ(cb->shared[0]->target, ckid);
  EXPECT_EQ(b->shared[0]->target, kid);

  // A record whose field does not read fails the whole list: the default stays.
  ASSERT_TRUE(rt.Scenes().AddBuiltInScene("BadBound", std::string_view(R"({"objects": [{"name": "R2",
      "components": [{"type": "Test.Scenes.Binder", "fields": {
        "entries": [{"key": "ok"}, {"weight": "heavy"}], "shared": [5]}}]}]})")));
  LogCapture cap;
  auto bad = rt.Scenes().LoadScene("BadBound", LoadSceneMode::Additive)->GetRootGameObjects()[0]->GetComponent<Binder>();
  EXPECT_TRUE(bad->entries.empty());
  EXPECT_TRUE(bad->shared.empty());
  EXPECT_EQ(cap.Count(LogType::Error), 2u);
}

int g_objectsWhenHookRan = -1;
void RecordObjectCount() { g_objectsWhenHookRan = static_cast<int>(Runtime::Current().Objects().size()); }

TEST_F(Scenes, StartHookRunsBeforeTheFirstScenesObjectsAreCreated) {
  Runtime::RegisterStartHook(&RecordObjectCount);
  g_objectsWhenHookRan = -1;
  rt.Scenes().LoadScene("Level");
  EXPECT_EQ(g_objectsWhenHookRan, 0);
  g_objectsWhenHookRan = -1;
  rt.Scenes().LoadScene("Level");
  EXPECT_EQ(g_objectsWhenHookRan, -1) << "once";
}

TEST_F(Scenes, InstantiateCopiesComponentsFieldsAndChildrenWithInnerReferencesRemapped) {
  auto outsider = GameObject::Create("Outsider");
  auto scene = rt.Scenes().LoadScene("Level", LoadSceneMode::Additive);
  auto main = scene->GetRootGameObjects()[0];
  auto link = main->GetComponent<Linker>();
  link->other = outsider;
  main->transform()->SetLocalScale({2, 2, 2});
  Events().clear();

  auto copy = Instantiate(main);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name(), "Main(Clone)");
  EXPECT_EQ(copy->layer(), 5);
  auto clink = copy->GetComponent<Linker>();
  ASSERT_NE(clink, nullptr);
  EXPECT_NE(clink, link);
  EXPECT_FLOAT_EQ(clink->speedAtAwake, 4.5f);
  EXPECT_EQ(clink->steps, link->steps);
  EXPECT_EQ(clink->target, copy->transform()->Find("Arm")) << "points at the copy's own child";
  EXPECT_EQ(clink->recorder, copy->GetComponent<Recorder>());
  EXPECT_EQ(clink->other, outsider) << "references outside the copy are kept";
  EXPECT_EQ(copy->transform()->position(), main->transform()->position());
  EXPECT_EQ(copy->transform()->lossyScale(), Vector3(2));
  EXPECT_EQ(Events(), (std::vector<std::string>{"main:Awake", "main:OnEnable", "arm:Awake", "arm:OnEnable"}));

  auto under = Instantiate(clink, outsider->transform());
  ASSERT_NE(under, nullptr);
  EXPECT_EQ(under->transform()->parent(), outsider->transform());
  EXPECT_EQ(under->transform()->localPosition(), Vector3(1, 2, 3)) << "a parent keeps the local pose";
  LogCapture cap;
  EXPECT_EQ(Instantiate(std::shared_ptr<GameObject>()), nullptr);
  EXPECT_TRUE(cap.Contains(LogType::Error, "The Object you want to instantiate is null."));
}

TEST_F(Scenes, TemplateObjectsBuildUnderAParent) {
  auto parent = GameObject::Create("Parent");
  auto node = json::parse(R"({"name": "Item", "components": [{"type": "Test.Recorder", "fields": {"tag": "item"}}],
                             "children": [{"name": "Icon"}]})");
  auto item = SceneDocument::BuildObject(node, parent->TransformRaw());
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->transform()->parent(), parent->transform());
  EXPECT_EQ(item->transform()->FullPath(), "Parent/Item");
  EXPECT_EQ(Events(), (std::vector<std::string>{"item:Awake", "item:OnEnable"}));
  LogCapture cap;
  EXPECT_EQ(SceneDocument::BuildObject(json::parse(R"({"components": [{"type": 5}]})")), nullptr);
  EXPECT_TRUE(cap.Contains(LogType::Error, "Malformed object template"));
}

}  // namespace
