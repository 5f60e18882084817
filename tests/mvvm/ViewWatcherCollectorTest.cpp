// The collector: bind-list order, the cached list, lookup by key, and the
// list and bind list as scripts see them.
#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "platform/DeviceProfile.h"
#include "platform/SceneDocument.h"

using namespace platform;
using namespace viewtest;

namespace {

class CollectorTest : public ViewFixture {
 protected:
  void SetUp() override {
    w1 = Place("one", {100, 100})->AddComponent<ActiveWatcher>();
    w2 = Place("two", {300, 100})->AddComponent<ActiveWatcher>();
    env->SetGlobal("c", collector);
    env->SetGlobal("w1", w1);
    env->SetGlobal("w2", w2);
  }
  std::shared_ptr<ActiveWatcher> w1, w2;
};

TEST_F(CollectorTest, OrderDuplicatesKeysAndLookup) {
  Bind(w1, "a");
  Bind(nullptr, "skipped");
  Bind(w2, "b");
  Bind(w1, "c");
  collector->WatcherBindList.push_back(nullptr);
  auto list = collector->Collect();
  ASSERT_EQ(list->Count(), 3u);
  EXPECT_EQ(list->At(0), w1);
  EXPECT_EQ(list->At(1), w2);
  EXPECT_EQ(list->At(2), w1);
  EXPECT_EQ(w1->Path, "c");  // the later entry's key stays
  EXPECT_EQ(collector->GetWatcher("a"), nullptr);
  EXPECT_EQ(collector->GetWatcher("c"), w1);
  EXPECT_EQ(collector->GetWatcher("b"), w2);
  EXPECT_EQ(collector->GetWatcher("B"), nullptr);  // ordinal
}

TEST_F(CollectorTest, CachedUntilReset) {
  Bind(w1, "a");
  auto first = collector->Collect();
  EXPECT_EQ(collector->Collect(), first);
  // Bind-list edits and key changes wait for a reset.
  collector->WatcherBindList[0]->Path = "renamed";
  Bind(w2, "b");
  EXPECT_EQ(collector->Collect()->Count(), 1u);
  EXPECT_EQ(w1->Path, "a");
  auto second = collector->Collect(true);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->Count(), 2u);
  EXPECT_EQ(w1->Path, "renamed");
  // GetWatcher with a reset re-copies the keys too.
  w1->Path = "changed by script";
  EXPECT_EQ(collector->GetWatcher("renamed"), nullptr);
  EXPECT_EQ(collector->GetWatcher("renamed", true), w1);
  // An empty bind list collects an empty list.
  collector->WatcherBindList.clear();
  EXPECT_EQ(collector->Collect(true)->Count(), 0u);
}

TEST_F(CollectorTest, ScriptsWalkTheListAndFindByKey) {
  Bind(w1, "a");
  Bind(w2, "b");
  EXPECT_EQ(Eval(R"(
    local l = c:Collect()
    local names = {}
    for i = 0, l.Count - 1 do names[#names + 1] = l[i].Path end
    return table.concat(names, ',') .. '|' .. tostring(l == c:Collect()) .. '|' .. tostring(l[2]) .. '|'
        .. tostring(l[-1]) .. '|' .. tostring(l == c:Collect(true)))"),
            "a,b|true|nil|nil|false");
  // A script write to Path changes the lookup at once.
  EXPECT_EQ(Eval("w2.Path = 'x' return tostring(c:GetWatcher('x') == w2) .. tostring(c:GetWatcher('b'))"), "truenil");
  EXPECT_EQ(Eval("return tostring(c:GetWatcher('b', true) == w2)"), "true");
  // Elements come back as their concrete kind.
  EXPECT_EQ(Eval("c:GetWatcher('a'):OnValueChanged(true) return w1.NotifyType"), "0");
  EXPECT_EQ(w1->last, "bool:true");
}

TEST_F(CollectorTest, ScriptsReadAndReplaceTheBindList) {
  Bind(w1, "a");
  EXPECT_EQ(Eval(R"(
    c:Collect()
    local list = c.WatcherBindList
    local e = list[1]
    local n = CS.Oskrel.MVVM.ViewWatcherCollector.WatcherBindField()
    n.Watcher = w2
    n.Path = 'second'
    c.WatcherBindList = {e, n}
    e.Path = 'first'  -- entries are shared, so the edit reaches the collector
    -- the replaced list takes effect at the next reset
    return #list .. ',' .. e.Type .. ',' .. tostring(c:GetWatcher('second'))
        .. ',' .. tostring(c:GetWatcher('second', true) == w2) .. ',' .. w1.Path)"),
            "1,Test.View.ActiveWatcher,nil,true,first");
}

TEST_F(CollectorTest, TemplatesCarryTheBindListIntoClones) {
  auto doc = nlohmann::json::parse(R"({
    "name": "Panel",
    "children": [{"name": "Row", "components": [{"type": "Test.View.ActiveWatcher"}]}],
    "components": [{"type": "Oskrel.MVVM.ViewWatcherCollector", "fields": {
      "WatcherBindList": [{"Watcher": {"ref": "Panel/Row", "component": "Test.View.ActiveWatcher"},
                           "Type": "Test.View.ActiveWatcher", "Path": "row"},
                          {"Watcher": null, "Type": "", "Path": "empty"}]}}]})");
  ComponentRegistry::Instance().Ensure<ActiveWatcher>();
  auto panel = SceneDocument::BuildObject(doc);
  ASSERT_TRUE(panel);
  auto c = panel->GetComponent<Oskrel::MVVM::ViewWatcherCollector>();
  ASSERT_TRUE(c);
  auto row = panel->transform()->Find("Row")->gameObject()->GetComponent<ActiveWatcher>();
  EXPECT_EQ(c->GetWatcher("row"), row);
  c->Collect();

  auto copy = Instantiate(panel);
  auto cc = copy->GetComponent<Oskrel::MVVM::ViewWatcherCollector>();
  auto copyRow = copy->transform()->Find("Row")->gameObject()->GetComponent<ActiveWatcher>();
  EXPECT_EQ(cc->GetWatcher("row"), copyRow);  // the copy points at its own watcher
  EXPECT_EQ(cc->Collect()->Count(), 1u);
}

}  // namespace

namespace {

// A watcher with an authoring reset handler.
class ResettingWatcher : public ActiveWatcher {
  QUOR_OBJECT(ResettingWatcher, "Test.View.ResettingWatcher", ActiveWatcher)
 public:
  static void Describe(TypeBuilder<ResettingWatcher>& b) { b.Message("Reset", &ResettingWatcher::Reset); }
  void Reset() { ++resets; }
  int resets = 0;
};

class ValidateTest : public CollectorTest {
 protected:
  void SetUp() override {
    CollectorTest::SetUp();
    profile.isPlaying = false;
    scoped = std::make_unique<ScopedDeviceProfile>(profile);
  }
  void TearDown() override { scoped.reset(); }
  DeviceProfile profile;
  std::unique_ptr<ScopedDeviceProfile> scoped;
};

TEST_F(ValidateTest, ResolvesTrimsAndReportsInvalidEntries) {
  // Two watchers on one object: Type picks one.
  auto pair = Place("pair", {500, 500});
  auto first = pair->AddComponent<ActiveWatcher>();
  auto resetting = pair->AddComponent<ResettingWatcher>();
  Bind(first, "  spaced\t");
  collector->WatcherBindList.back()->Type = "Test.View.ResettingWatcher";
  Bind(w2, "only");  // one watcher there: chosen and named
  collector->WatcherBindList.back()->Type = "Wrong.Type";
  EXPECT_TRUE(collector->ValidateWatcherBindList());
  auto& list = collector->WatcherBindList;
  EXPECT_EQ(list[0]->Watcher, resetting);
  EXPECT_EQ(list[0]->Path, "spaced");
  EXPECT_EQ(resetting->Path, "spaced");
  EXPECT_EQ(list[1]->Type, "Test.View.ActiveWatcher");
  Frames(1);  // the reset runs through the zero-delay delayed call
  EXPECT_EQ(resetting->resets, 1);

  auto choices = Oskrel::MVVM::ViewWatcherCollector::WatcherTypeChoices(*list[0]);
  ASSERT_TRUE(choices);
  EXPECT_EQ(choices->size(), 2u);
  EXPECT_EQ((*choices)[1], (std::pair<std::string, std::string>{"ResettingWatcher", "Test.View.ResettingWatcher"}));
  EXPECT_FALSE(Oskrel::MVVM::ViewWatcherCollector::WatcherTypeChoices({}));

  struct Case {
    const char* what;
    std::function<void()> spoil;
  };
  const Case cases[] = {
      {"no watcher", [&] { list[1]->Watcher = nullptr; }},
      {"several and no type", [&] { list[0]->Type.clear(); }},
      {"blank key", [&] { list[1]->Path = "   "; }},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(collector->ValidateWatcherBindList()) << c.what;
    c.spoil();
    EXPECT_FALSE(collector->ValidateWatcherBindList()) << c.what;
    list[0]->Watcher = resetting;
    list[0]->Type = "Test.View.ResettingWatcher";
    list[1]->Watcher = w2;
    list[1]->Path = "only";
  }
  EXPECT_TRUE(list[1]->Type.size() > 0);

  // While playing the check passes at once.
  scoped.reset();
  list[1]->Watcher = nullptr;
  EXPECT_TRUE(collector->ValidateWatcherBindList());
}

}  // namespace
