// Virtualised lists over a deterministic layout (100 px rows in a 400 px
// view), with Lua data sources that record what the lists ask of them.
#include <gtest/gtest.h>

#include <random>

#include "platform/Log.h"
#include "platform/lua/LuaBind.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"
#include "support/LuaText.h"
#include "uikit/CenterScrollView.h"
#include "uikit/ChatListView.h"
#include "uikit/GridListView.h"
#include "uikit/VirtualScrollView.h"

namespace {

using platform::GameObject;

// Records every call; a view's fill and release must alternate.
constexpr const char* kRecorder = R"(
  log = {}
  setups = {}
  bad = false
  answer = false
  ds = {
    OnInitialized = function(self) log[#log + 1] = 'I' end,
    SetupNode = function(self, t, i)
      log[#log + 1] = 'S' .. i
      if setups[t] == 1 then bad = true end
      setups[t] = 1
      return answer
    end,
    RemoveNode = function(self, t)
      log[#log + 1] = 'R'
      if setups[t] ~= 1 then bad = true end
      setups[t] = 0
    end,
  }
  function take() local s = table.concat(log, ',') log = {} return s end
)";

class ListViewsTest : public uitest::UiFixture {
 protected:
  template <class L>
  std::shared_ptr<L> NewList(float viewHeight = 400, int cellsPerLine = 1) {
    auto view = Place("List", {540, 960}, {400, viewHeight});
    auto content = GameObject::CreateWithRectTransform("Content", view->transform());
    Rect(content)->SetSizeDelta({400, 0});
    auto prefab = GameObject::CreateWithRectTransform("Row");
    Rect(prefab)->SetSizeDelta({400, 100});
    prefab->AddComponent<platform::CanvasGroup>();
    prefab->SetActive(false);
    auto list = view->AddComponent<L>();
    auto& p = list->Params();
    p.content = Rect(content);
    p.itemPrefab = prefab;
    p.defaultItemSize = 100;
    p.cellsPerLine = cellsPerLine;
    env.DoString(kRecorder);
    env.SetGlobal("list", list);
    return list;
  }
  std::string Lua(const std::string& code) { return quortest::FirstText(env, code); }
  std::string Take() { return quortest::FirstText(env, "return take()"); }
  bool Bad() { return quortest::FirstText(env, "return bad") == "true"; }
  platform::lua::LuaEnv env;
};

TEST_F(ListViewsTest, ViewsScrolledOutAreReleasedAndFilledAgainWhenBack) {
  auto list = NewList<Oskrel::VirtualScrollView>();
  env.DoString("list.DataSource = ds");
  runtime.Tick(0.02f);  // initialized at start
  EXPECT_TRUE(list->IsInitialized());
  env.DoString("list:ResetItems(10)");
  EXPECT_EQ(Take(), "I,S1,S2,S3,S4");
  list->SetScrollOffset(150);
  EXPECT_EQ(Take(), "R,S5,S6");
  list->SetScrollOffset(0);
  EXPECT_EQ(Take(), "R,R,S1");
  env.DoString("list:RemoveItems(0, 8)");  // two items left: every view bound again
  EXPECT_EQ(Take(), "R,R,R,R,S1,S2");
  EXPECT_EQ(Lua("return list:GetItemsCount()"), "2");
  EXPECT_EQ(list->SetUpCount(), 2u);
  EXPECT_FALSE(Bad());
  // A fill that says nothing changed asks for no second pass.
  EXPECT_EQ(list->TwinPasses(), 0);
  env.DoString("answer = true list:Refresh()");
  EXPECT_GT(list->TwinPasses(), 0);
}

TEST_F(ListViewsTest, ChatItemsAreMeasuredWithTheirFittersWhateverTheFillSays) {
  auto list = NewList<Oskrel::ChatListView>();
  list->Params().itemPrefab->AddComponent<platform::ContentSizeFitter>();
  env.DoString("list.DataSource = ds");
  list->Init();
  list->ResetItems(3);
  EXPECT_EQ(Take(), "I,S1,S2,S3");
  EXPECT_GT(list->FitterPasses(), 0);
  auto* h = static_cast<Oskrel::ChatMessageViewsHolder*>(list->GetItemViewsHolder(0));
  ASSERT_TRUE(h && h->Fitter());
  EXPECT_FALSE(h->Fitter()->enabled());  // on only while measured
  EXPECT_FALSE(h->MarkedForRebuild());
}

TEST_F(ListViewsTest, AGridFillsEachCellOfTheVisibleLines) {
  auto list = NewList<Oskrel::GridListView>(400, 3);
  env.DoString("list.DataSource = ds");
  list->Init();
  list->ResetItems(14);  // 5 lines, 4 visible
  EXPECT_EQ(Take(), "I,S1,S2,S3,S4,S5,S6,S7,S8,S9,S10,S11,S12");
  list->SetScrollOffset(100);
  EXPECT_EQ(Take(), "R,R,R,S13,S14");
  EXPECT_FALSE(Bad());
}

TEST_F(ListViewsTest, MissingSourcesFunctionsAndThrowingFillsLeaveTheListConsistent) {
  auto list = NewList<Oskrel::VirtualScrollView>();
  list->Init();
  EXPECT_THROW(list->ResetItems(3), platform::NullReferenceError);
  EXPECT_EQ(list->VisibleItemsCount(), 0);

  env.DoString("list.DataSource = { RemoveNode = function() end }");
  try {
    list->Refresh();
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("no such function SetupNode"), std::string::npos) << e.what();
  }
  EXPECT_EQ(list->VisibleItemsCount(), 0);

  // The third fill raises: the first two stay, the third is never released.
  env.DoString(R"(
    ds.SetupNode = function(self, t, i)
      log[#log + 1] = 'S' .. i
      if i == 3 then error('broken row') end
      setups[t] = 1
    end
    list.DataSource = ds)");
  EXPECT_THROW(list->Refresh(), std::exception);
  EXPECT_EQ(Take(), "S1,S2,S3");
  EXPECT_EQ(list->VisibleItemsCount(), 2);
  EXPECT_EQ(list->SetUpCount(), 2u);
  env.DoString("list:ResetItems(0)");
  EXPECT_EQ(Take(), "R,R");
  EXPECT_FALSE(Bad());
}

TEST_F(ListViewsTest, ALongSeededScrollReleasesEachFillAtMostOnce) {
  auto list = NewList<Oskrel::VirtualScrollView>();
  env.DoString("list.DataSource = ds");
  list->Init();
  list->ResetItems(200);
  std::mt19937 rng(25);
  std::uniform_real_distribution<float> jump(-900, 900);
  for (int i = 0; i < 300; ++i) {
    list->SetScrollOffset(list->ScrollOffset() + jump(rng));
    if (i == 150) env.DoString("local old = ds ds = setmetatable({}, {__index = old}) list.DataSource = ds");
    ASSERT_EQ(list->SetUpCount(), static_cast<size_t>(list->VisibleItemsCount()));
  }
  EXPECT_FALSE(Bad());
}

TEST_F(ListViewsTest, TheSourceFillsAndReleasesTheRowItselfAsScriptsSeeIt) {
  auto list = NewList<Oskrel::VirtualScrollView>();
  GameObject::CreateWithRectTransform("Label", list->Params().itemPrefab->transform())
      ->AddComponent<platform::Text>();
  env.DoString(R"(
    rows, released = {}, {}
    list.DataSource = {
      OnInitialized = function() end,
      SetupNode = function(self, t, i)
        rows[i] = t
        t:GetChild(0):GetComponent('Engine.UI.Text').text = tostring(i)
        return false
      end,
      RemoveNode = function(self, t) released[#released + 1] = t end,
    })");
  list->Init();
  list->ResetItems(10);
  auto* first = list->GetItemViewsHolder(0);
  ASSERT_TRUE(first && first->root);
  EXPECT_EQ(first->root->GetChild(0)->gameObject()->GetComponent<platform::Text>()->text(), "1");
  env.SetGlobal("row", first->root);
  EXPECT_EQ(Lua("return rawequal(rows[1], row)"), "true");
  list->SetScrollOffset(150);  // row 1 leaves
  EXPECT_EQ(Lua("return #released .. ' ' .. tostring(rawequal(released[1], row))"), "1 true");
  // Reused for item 5: the same object, filled again.
  EXPECT_EQ(Lua("return tostring(rawequal(rows[5], row)) .. ' ' .. row:GetChild(0):GetComponent('Engine.UI.Text').text"),
            "true 5");
}

TEST_F(ListViewsTest, ThePickerAnnouncesEachNewMiddleItemAndDimsTheOthers) {
  auto picker = NewList<Fendo::CenterScrollView>();
  picker->Picker().selectedAlpha = 1;
  picker->Picker().nonSelectedAlpha = 0.25f;
  env.DoString("list.DataSource = ds picked = {} list:OnSelect('+', function(i) picked[#picked + 1] = i end)");
  picker->Init();
  picker->ResetItems(10);
  runtime.Tick(0.02f);
  EXPECT_EQ(Lua("return table.concat(picked, ',')"), "2");  // rows 0..3 visible, position 2 in the middle
  picker->SetScrollOffset(100);
  runtime.Tick(0.02f);
  runtime.Tick(0.02f);
  EXPECT_EQ(Lua("return table.concat(picked, ',')"), "2,3");
  for (int i = 0; i < picker->VisibleItemsCount(); ++i) {
    auto* h = static_cast<Fendo::MyItemViewsHolder*>(picker->GetItemViewsHolder(i));
    EXPECT_FLOAT_EQ(h->canvasGroup->alpha, h->ItemIndex == 3 ? 1.0f : 0.25f) << h->ItemIndex;
  }
}

TEST_F(ListViewsTest, APickerWhoseFirstMiddleIsItemOneAnnouncesNothing) {
  auto picker = NewList<Fendo::CenterScrollView>(300);
  env.DoString("list.DataSource = ds picked = {} list:OnSelect('+', function(i) picked[#picked + 1] = i end)");
  picker->Init();
  picker->ResetItems(10);
  runtime.Tick(0.02f);
  EXPECT_EQ(picker->SelectedValue(), 1);
  EXPECT_EQ(Lua("return #picked"), "0");
}

}  // namespace
