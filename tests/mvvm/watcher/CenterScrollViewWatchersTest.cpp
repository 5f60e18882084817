// The picker's watchers: announced middle items reach Callback, and a
// pushed index scrolls there once the picker is initialized.
#include <gtest/gtest.h>

#include "mvvm/watcher/CenterScrollViewWatchers.h"
#include "platform/lua/LuaBind.h"
#include "platform/ui/UiFixture.h"
#include "support/LuaText.h"

namespace {

class CenterScrollViewWatchersTest : public uitest::UiFixture {};

TEST_F(CenterScrollViewWatchersTest, ActionReportsTheMiddleAndValueScrollsToIt) {
  platform::lua::LuaEnv env;
  auto view = Place("Picker", {540, 960}, {400, 400});
  auto content = platform::GameObject::CreateWithRectTransform("Content", view->transform());
  auto picker = view->AddComponent<Fendo::CenterScrollView>();
  picker->Params().content = Rect(content);
  auto action = view->AddComponent<Fendo::CenterScrollViewActionWatcher>();
  auto value = view->AddComponent<Fendo::CenterScrollViewValueWatcher>();
  env.SetGlobal("action", action);
  env.SetGlobal("value", value);
  env.SetGlobal("picker", picker);
  env.DoString(R"(
    got = {}
    action.Callback = function(i) got[#got + 1] = i end
    picker.DataSource = { SetupNode = function() return false end, RemoveNode = function() end,
                          OnInitialized = function() end })");
  env.DoString("value:OnValueChanged(5)");  // before initialization: nothing
  EXPECT_FALSE(picker->IsSmoothScrolling());
  picker->Init();
  picker->ResetItems(20);
  runtime.Tick(0.02f);
  env.DoString("value:OnValueChanged(6)");
  EXPECT_TRUE(picker->IsSmoothScrolling());
  env.DoString("value:OnValueChanged(9)");  // a running scroll is not interrupted
  for (int i = 0; i < 40; ++i) runtime.Tick(0.02f);
  EXPECT_FALSE(picker->IsSmoothScrolling());
  // Item 6's centre (650 px) at the view's middle.
  EXPECT_FLOAT_EQ(picker->ScrollOffset(), 450);
  EXPECT_EQ(quortest::FirstText(env, "return tostring(got[1]) .. ',' .. tostring(got[#got])"), "2,6");
}

}  // namespace
