// The group descriptor as the scripts read and write it, and the authoring
// check of its target against its kind.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/ScriptFixture.h"
#include "mvvm/ChildFinder.h"
#include "mvvm/ViewWatcherCollector.h"
#include "mvvm/watcher/GroupWatcher.h"
#include "mvvm/watcher/TextValueWatcher.h"
#include "platform/GameObject.h"
#include "uikit/VirtualScrollView.h"

namespace {

using namespace Oskrel::MVVM::Watcher;

class GroupWatcherTest : public scripttest::ScriptFixture {
 protected:
  void SetUp() override {
    go = platform::GameObject::CreateWithRectTransform("Bag");
    group = go->AddComponent<GroupWatcher>();
    env->SetGlobal("g", group);
  }
  std::shared_ptr<platform::GameObject> go;
  std::shared_ptr<GroupWatcher> group;
};

TEST_F(GroupWatcherTest, ScriptsReadTheDefaultsAndWriteEveryField) {
  EXPECT_EQ(Eval(R"(
    local p, f = g.ViewGroupParams, g.FinderParams
    return table.concat({ tostring(g.GroupType), tostring(g.SortType), tostring(g.SortName), tostring(g.UseScale),
      tostring(g.IsWatcher), p.WaitFrameCount, p.WaitSetupCount, tostring(f.HideChildren), g.GroupKind, g.SortKind,
      tostring(g.IsViewGroup), tostring(g.IsFinder), tostring(g.IsCustomSort), tostring(g.Target), g.NotifyType }, ' ')
  )"),
            "0 0  true false 1 1 false 0 0 false false false nil 0");

  auto finder = platform::GameObject::Create("Slots")->AddComponent<Oskrel::ChildFinder>();
  env->SetGlobal("finder", finder);
  env->DoString(R"(
    local W = CS.Oskrel.MVVM.Watcher
    g.GroupType = W.GroupType.ViewGroup
    g.SortType = W.SortType.Custom
    g.SortName = 'rarity'
    g.UseScale = false
    g.IsWatcher = true
    g.ViewGroupParams.WaitFrameCount = 3
    g.FinderParams.HideChildren = true
    g.Target = finder
  )");
  EXPECT_EQ(group->GroupType, GroupType::ViewGroup);
  EXPECT_EQ(group->SortType, SortType::Custom);
  EXPECT_EQ(group->SortName, "rarity");
  EXPECT_FALSE(group->UseScale);
  EXPECT_TRUE(group->IsWatcher);
  EXPECT_EQ(group->ViewGroupParams->WaitFrameCount, 3) << "the records are the watcher's own, not copies";
  EXPECT_TRUE(group->FinderParams->HideChildren);
  EXPECT_EQ(group->Target, finder);
  EXPECT_EQ(Eval("return table.concat({ g.GroupKind, g.SortKind, tostring(g.IsViewGroup), tostring(g.IsFinder), "
                 "tostring(g.IsCustomSort), CS.Oskrel.MVVM.Watcher.SortType.Desc }, ' ')"),
            "1 3 true true true 2");
  // A record made by the script replaces the watcher's.
  env->DoString("local p = CS.Oskrel.MVVM.Watcher.ViewGroupParams() p.WaitSetupCount = 4 g.ViewGroupParams = p");
  EXPECT_EQ(group->ViewGroupParams->WaitFrameCount, 1);
  EXPECT_EQ(group->ViewGroupParams->WaitSetupCount, 4);
}

TEST_F(GroupWatcherTest, ValidateTargetChecksTheTargetAgainstTheGroupKind) {
  auto list = platform::GameObject::CreateWithRectTransform("List")->AddComponent<Oskrel::VirtualScrollView>();
  auto finder = platform::GameObject::Create("Slots")->AddComponent<Oskrel::ChildFinder>();
  auto item = platform::GameObject::Create("Item");
  auto watcher = item->AddComponent<TextValueWatcher>();
  auto collector = item->AddComponent<Oskrel::MVVM::ViewWatcherCollector>();
  auto other = item->AddComponent<platform::MonoBehaviour>();
  struct Case {
    GroupType kind;
    std::shared_ptr<platform::Component> target;
    bool valid;
    bool finder;
  } cases[] = {
      {GroupType::ListViewGroup, list, true, false},       {GroupType::ListViewGroup, finder, false, true},
      {GroupType::ListViewGroup, nullptr, false, false},   {GroupType::ViewGroup, finder, true, true},
      {GroupType::ViewGroup, watcher, true, false},        {GroupType::ViewGroup, collector, true, false},
      {GroupType::ViewGroup, list, false, false},          {GroupType::ViewGroup, other, false, false},
      {GroupType::ViewGroup, nullptr, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.target ? c.target->GetType().fullName : "null") + " as " +
                 (c.kind == GroupType::ViewGroup ? "view group" : "list view group"));
    group->GroupType = c.kind;
    group->Target = c.target;
    EXPECT_EQ(group->ValidateTarget(), c.valid);
    EXPECT_EQ(group->IsFinder(), c.finder);
  }
}

}  // namespace
