// Scripted components through the host's Lua environment: the instance made
// from module name, argument text and view table, and the callbacks.
#include <gtest/gtest.h>

#include "ScriptFixture.h"
#include "core/LuaBehaviour.h"
#include "core/UpdateManager.h"
#include "platform/GameObject.h"
#include "platform/SceneDocument.h"
#include "platform/Transform.h"

using namespace platform;
using Oskrel::LuaBehaviour;
using Oskrel::UpdateManager;

namespace {

// Records what it was given; registers a callback for each name in
// args.hooks that notes the name in the instance's events and in `trace`.
constexpr const char* kViewModule = R"(
made = {}
trace = {}
return function(view, args)
  local inst = {view = view, args = args, events = {}}
  made[#made + 1] = inst
  local function note(e)
    inst.events[#inst.events + 1] = e
    trace[#trace + 1] = e
  end
  if args and args.hooks then
    for _, name in ipairs(args.hooks) do
      view.behaviour:RegisterCallback(name, function() note(name) end)
    end
  end
  return inst
end
)";

class LuaBehaviourTest : public scripttest::ScriptFixture {
 protected:
  LuaBehaviourTest() {
    modules["Luac/fixtures/view"] = kViewModule;
    modules["Luac/fixtures/empty"] = "factoryCalls = 0\nreturn function() factoryCalls = factoryCalls + 1 end";
    modules["Luac/fixtures/broken"] = "return function() error('factory failed') end";
  }

  // A scripted component on a new active object; Start runs at the next tick.
  std::shared_ptr<LuaBehaviour> Make(const std::string& script, const std::string& args,
                                     std::shared_ptr<GameObject>* goOut = nullptr) {
    auto go = GameObject::Create("Scripted");
    auto b = go->AddComponent<LuaBehaviour>();
    b->Script = script;
    b->Args = args;
    if (goOut) *goOut = go;
    return b;
  }
  std::string Events(int i) { return Eval("return table.concat(made[" + std::to_string(i) + "].events, ',')"); }
};

TEST_F(LuaBehaviourTest, InstanceGetsTheViewTableAndTheArgumentTable) {
  std::shared_ptr<GameObject> go;
  auto b = Make("fixtures.view", "{speed = 3}", &go);
  auto first = go->AddComponent<MonoBehaviour>();
  auto second = go->AddComponent<MonoBehaviour>();
  b->ComponentBindList = {
      {first, "Engine.MonoBehaviour", "part"},
      {second, "Engine.MonoBehaviour", "part"},        // a later entry of the same name wins
      {first, "Engine.MonoBehaviour", "transform"},    // replaced by the object's own transform
      {first, "Engine.MonoBehaviour", "behaviour"},    // replaced by the scripted component
      {nullptr, "", "missing"},
  };
  auto plain = Make("fixtures.view", "");
  env->SetGlobal("go", go);
  env->SetGlobal("second", second);
  env->SetGlobal("tr", go->transform());
  env->SetGlobal("b", b);
  Frames(1);

  EXPECT_FALSE(b->ScriptInstance().IsNull());
  EXPECT_EQ(Eval("return #made"), "2");
  EXPECT_EQ(Eval(R"(
    local v = made[1].view
    return tostring(v.part == second) .. tostring(v.transform == tr) .. tostring(v.gameObject == go)
        .. tostring(v.behaviour == b) .. tostring(v.missing == nil))"),
            "truetruetruetruetrue");
  EXPECT_EQ(Eval("return made[1].args.speed"), "3");
  EXPECT_EQ(Eval("return tostring(made[2].args)"), "nil");
  // The instance is the factory's result, reachable through the property too.
  EXPECT_EQ(Eval("return tostring(b.ScriptInstance == made[1])"), "true");
}

TEST_F(LuaBehaviourTest, CollectFillsAGivenTableAndANewOne) {
  std::shared_ptr<GameObject> go;
  auto b = Make("", "", &go);
  env->SetGlobal("b", b);
  env->SetGlobal("go", go);
  EXPECT_EQ(Eval(R"(
    local t = {gameObject = 1, keep = 2}
    b:Collect(t)
    local n = b:Collect()
    return tostring(t.gameObject == go) .. tostring(t.keep) .. tostring(n.behaviour == b))"),
            "true2true");
  // No module: no instance, and nothing is created on read.
  EXPECT_TRUE(b->ScriptInstance().IsNull());
}

TEST_F(LuaBehaviourTest, TemplateFieldsAndClonesKeepTheirBindings) {
  auto doc = nlohmann::json::parse(R"({
    "name": "Panel",
    "children": [{"name": "Title"}],
    "components": [{"type": "Oskrel.LuaBehaviour", "fields": {
      "Script": "fixtures.view", "Args": "{speed = 5}",
      "ComponentBindList": [{"Component": {"ref": "Panel/Title", "component": "Engine.Transform"},
                             "Type": "Engine.Transform", "Name": "title"}]}}]})");
  auto panel = SceneDocument::BuildObject(doc);
  ASSERT_TRUE(panel);
  auto b = panel->GetComponent<LuaBehaviour>();
  ASSERT_TRUE(b);
  ASSERT_EQ(b->ComponentBindList.size(), 1u);
  auto title = panel->transform()->Find("Title");
  EXPECT_EQ(b->ComponentBindList[0].Component, title);

  auto copy = Instantiate(panel);
  auto copyTitle = copy->transform()->Find("Title");
  env->SetGlobal("title", title);
  env->SetGlobal("copyTitle", copyTitle);
  Frames(1);
  EXPECT_EQ(Eval("return #made"), "2");
  EXPECT_EQ(Eval("return tostring(made[1].view.title == title) .. tostring(made[2].view.title == copyTitle)"
                 " .. made[2].args.speed"),
            "truetrue5");
  // At most one per object.
  EXPECT_EQ(panel->AddComponent<LuaBehaviour>(), nullptr);
}

TEST_F(LuaBehaviourTest, ModuleNameAndArgumentTextNeverBecomeLoaderCode) {
  auto b = Make("fixtures.view\") injected = true --", "");
  Frames(1);
  EXPECT_THROW(b->ScriptInstance(), platform::lua::LuaError);  // the read retries and fails again
  EXPECT_EQ(Eval("return tostring(injected)"), "nil");
  EXPECT_TRUE(log.Contains(LogType::Error, "fixtures"));
}

TEST_F(LuaBehaviourTest, FailedCreationPropagatesAndIsRetriedAtTheNextRead) {
  struct Row {
    const char* script;
    const char* args;
  };
  for (Row r : {Row{"fixtures.view", "{speed = }"}, Row{"fixtures.view", "error('args failed')"},
                Row{"fixtures.broken", ""}}) {
    SCOPED_TRACE(std::string(r.script) + " / " + r.args);
    log.Clear();
    auto b = Make(r.script, r.args);
    Frames(1);  // Start fails; the runtime logs it
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    EXPECT_THROW(b->ScriptInstance(), platform::lua::LuaError);
    if (std::string(r.script) == "fixtures.view") {
      b->Args = "{speed = 4}";
      ASSERT_FALSE(b->ScriptInstance().IsNull());
      EXPECT_EQ(Eval("return made[#made].args.speed"), "4");
    }
  }
  // A factory that returns nothing leaves the instance null and runs again
  // at every read.
  auto b = Make("fixtures.empty", "");
  Frames(1);
  EXPECT_TRUE(b->ScriptInstance().IsNull());
  EXPECT_TRUE(b->ScriptInstance().IsNull());
  EXPECT_EQ(Eval("return factoryCalls"), "3");
}

TEST_F(LuaBehaviourTest, PerFrameCallbackRegisteredWhileDisabledWaitsAndIsReplaced) {
  auto b = Make("", "");
  b->SetEnabled(false);
  env->SetGlobal("b", b);
  env->DoString(R"(
    first, second, late, fixed = 0, 0, 0, 0
    b:RegisterCallback("Update", function() first = first + 1 end))");
  Frames(2);
  EXPECT_EQ(Eval("return first"), "0");
  env->DoString(R"(
    b:RegisterCallback("Update", function() second = second + 1 end)
    b:RegisterCallback("LateUpdate", function() late = late + 1 end)
    b:RegisterCallback("FixedUpdate", function() fixed = fixed + 1 end))");
  b->SetEnabled(true);
  Frames(3);  // 0.1 s frames: five physics steps each
  EXPECT_EQ(Eval("return first .. ',' .. second .. ',' .. late .. ',' .. fixed"), "0,3,3,15");
  EXPECT_EQ(UpdateManager::Inst()->OnUpdate.Count(), 1u);

  env->DoString("b:RemoveCallback('Update')");
  Frames(1);
  EXPECT_EQ(Eval("return second .. ',' .. late"), "3,4");
  env->DoString("b:RemoveAllCallback()");
  Frames(1);
  EXPECT_EQ(Eval("return late .. ',' .. fixed"), "4,20");
  auto m = UpdateManager::Inst();
  EXPECT_EQ(m->OnUpdate.Count() + m->OnLateUpdate.Count() + m->OnFixedUpdate.Count(), 0u);
}

TEST_F(LuaBehaviourTest, EnableDisableAndDestroyCallbacksInTheirOrder) {
  // Started normally: the first enabling came before the instance existed;
  // the per-frame callback registered during creation runs from that frame.
  auto started = Make("fixtures.view", "{hooks = {'OnEnable', 'Update', 'OnDisable', 'OnDestroy'}}");
  Frames(2);
  EXPECT_EQ(Events(1), "Update,Update");

  // Created early through ScriptInstance on an inactive object: the first
  // enabling calls it, before the per-frame callbacks are attached.
  auto go = GameObject::Create("Dormant");
  go->SetActive(false);
  auto b = go->AddComponent<LuaBehaviour>();
  b->Script = "fixtures.view";
  b->Args = "{hooks = {'Update', 'OnEnable', 'OnDisable', 'OnDestroy'}}";
  ASSERT_FALSE(b->ScriptInstance().IsNull());
  EXPECT_FALSE(b->IsActive());
  go->SetActive(true);
  EXPECT_TRUE(b->IsActive());
  Frames(1);
  b->SetEnabled(false);
  Frames(2);
  b->SetEnabled(true);
  Frames(1);
  DestroyImmediate(b);  // an enabled component is disabled first
  Frames(1);
  EXPECT_EQ(Events(2), "OnEnable,Update,OnDisable,OnEnable,Update,OnDisable,OnDestroy");
  EXPECT_FALSE(b->HasCallback("Update"));
  EXPECT_TRUE(b->ScriptInstance().IsDisposed());
  EXPECT_EQ(UpdateManager::Inst()->OnUpdate.Count(), 1u);  // the first component's
}

TEST_F(LuaBehaviourTest, RaisingEnableCallbackStillAttachesTheFrameCallbacks) {
  auto b = Make("", "");
  b->SetEnabled(false);
  env->SetGlobal("b", b);
  env->DoString(R"(
    ticks = 0
    b:RegisterCallback("OnEnable", function() error("enable failed") end)
    b:RegisterCallback("Update", function() ticks = ticks + 1 end))");
  b->SetEnabled(true);
  Frames(2);
  EXPECT_TRUE(log.Contains(LogType::Error, "enable failed"));
  EXPECT_EQ(Eval("return ticks"), "2");
}

TEST_F(LuaBehaviourTest, CallbacksRegisteredInsideTheEnableCallbackRunOncePerFrame) {
  auto b = Make("", "");
  b->SetEnabled(false);
  env->SetGlobal("b", b);
  env->DoString(R"(
    ticks = 0
    b:RegisterCallback("OnEnable", function()
      b:RegisterCallback("Update", function() ticks = ticks + 1 end)
    end))");
  b->SetEnabled(true);
  Frames(2);
  EXPECT_EQ(Eval("return ticks"), "2");
}

TEST_F(LuaBehaviourTest, DisableAfterTheManagerIsGoneCreatesNoNewOne) {
  auto b = Make("", "");
  env->SetGlobal("b", b);
  env->DoString("b:RegisterCallback('Update', function() end)");
  auto manager = UpdateManager::Inst();
  DestroyImmediate(manager->gameObject());
  ASSERT_TRUE(UpdateManager::destroyed);
  b->SetEnabled(false);
  EXPECT_TRUE(UpdateManager::destroyed);
  EXPECT_EQ(UpdateManager::Peek(), nullptr);
}

TEST_F(LuaBehaviourTest, DestroyedDuplicateManagerLeavesDetachWorking) {
  auto b = Make("", "");
  env->SetGlobal("b", b);
  env->DoString("ticks = 0 b:RegisterCallback('Update', function() ticks = ticks + 1 end)");
  auto manager = UpdateManager::Inst();
  // A second manager whose destruction marks the singleton destroyed.
  auto dup = GameObject::Create("Duplicate")->AddComponent<UpdateManager>();
  DestroyImmediate(dup);
  ASSERT_TRUE(UpdateManager::destroyed);
  Frames(1);
  b->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(Eval("return ticks"), "1");
  EXPECT_EQ(manager->OnUpdate.Count(), 0u);
}

TEST_F(LuaBehaviourTest, CallbacksOfADisposedEnvironmentAreDroppedNotCalled) {
  auto b = Make("fixtures.view", "{hooks = {'Update', 'LateUpdate'}}");
  Frames(1);
  auto m = UpdateManager::Inst();
  ASSERT_EQ(m->OnUpdate.Count(), 1u);
  auto instance = b->ScriptInstance();
  Launch();   // the old environment is disposed at the end of this frame
  Frames(2);
  EXPECT_EQ(m->OnUpdate.Count(), 0u);
  EXPECT_EQ(m->OnLateUpdate.Count(), 0u);
  EXPECT_FALSE(log.Contains(platform::lua::kDisposedMessage));
  EXPECT_TRUE(instance.IsDisposed());
  // The component goes on without its environment: disable and destroy are quiet.
  b->SetEnabled(false);
  DestroyImmediate(b);
  EXPECT_EQ(log.Count(LogType::Error), 0u);
}

// Instances of one template share compiled chunks; a new environment
// compiles its own, and each instance still gets a table of its own.
TEST_F(LuaBehaviourTest, EachInstanceGetsFreshArgumentsInEveryEnvironment) {
  auto a = Make("fixtures.view", "{speed = 5, list = {}}");
  auto b = Make("fixtures.view", "{speed = 5, list = {}}");
  Frames(1);
  EXPECT_EQ(Eval("return tostring(made[1].args ~= made[2].args and made[1].args.list ~= made[2].args.list)"),
            "true");
  Launch();
  Frames(1);
  auto c = Make("fixtures.view", "{speed = 5, list = {}}");
  auto d = Make("fixtures.view", "{speed = 7}");
  Frames(1);
  EXPECT_EQ(Eval("return #made .. made[1].args.speed .. made[2].args.speed"), "257");
  EXPECT_EQ(log.Count(LogType::Error), 0u);
  EXPECT_FALSE(log.Contains(platform::lua::kDisposedMessage));
}

// Each instance holds one reference, its own; the view and the arguments it
// was made from are held by Lua alone, so a destroyed clone's tables and
// proxies are the collector's at once rather than at the next release tick.
TEST_F(LuaBehaviourTest, InstancesHoldOneReferenceEachAndFreeItOnDestroy) {
  Make("fixtures.view", "{speed = 1}");  // compiles and caches the shared chunks
  Frames(1);
  long refs = env->ReferenceCount();
  size_t pending = env->PendingReleaseCount();
  std::vector<std::shared_ptr<GameObject>> gos(3);
  for (auto& go : gos) Make("fixtures.view", "{speed = 2}", &go);
  Frames(1);
  EXPECT_EQ(env->ReferenceCount(), refs + 3 + 1);  // the instances and the new argument text
  EXPECT_EQ(env->PendingReleaseCount(), pending);
  for (auto& go : gos) DestroyImmediate(go);
  EXPECT_EQ(env->ReferenceCount(), refs + 1);
  EXPECT_EQ(Eval("return #made .. made[4].args.speed"), "42");
}

// Arguments are the expression's first result when it is a table, else nil.
TEST_F(LuaBehaviourTest, ArgumentExpressionThatGivesNoTableGivesNilArguments) {
  struct Row {
    const char* args;
    const char* seen;
  };
  for (Row r : {Row{"5", "nil"}, Row{"nil", "nil"}, Row{"'text'", "nil"}, Row{"print", "nil"},
                Row{"{speed = 1}, {speed = 2}", "1"}, Row{"(function() return {speed = 3} end)()", "3"}}) {
    SCOPED_TRACE(r.args);
    Make("fixtures.view", r.args);
    Frames(1);
    EXPECT_EQ(Eval("local a = made[#made].args return a and tostring(a.speed) or 'nil'"), r.seen);
  }
  EXPECT_EQ(log.Count(LogType::Error), 0u);
}

}  // namespace
