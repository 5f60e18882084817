// A Lua view made by a scripted component: it finds its watchers through
// the collector in its view table, pushes values into real controls and
// gets edits and events back from simulated pointer input.
#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "core/LuaBehaviour.h"
#include "platform/ui/Image.h"

using namespace platform;
using namespace viewtest;

namespace {

constexpr const char* kPanelModule = R"(
log = {}
return function(view)
  local self = {view = view}
  local c = view.collector
  self.sound = c:GetWatcher('sound')
  self.title = c:GetWatcher('title')
  self.ok = c:GetWatcher('ok')
  self.sound.OnViewChanged = function(on) log[#log + 1] = 'sound:' .. tostring(on) end
  self.ok.Callback = function() log[#log + 1] = 'ok' end
  self.title:OnValueChanged('Settings')
  self.sound:OnValueChanged(true)  -- the echo comes back as a view change
  panel = self
  return self
end
)";

class LuaViewTest : public ViewFixture {
 protected:
  LuaViewTest() { modules["Luac/views/panel"] = kPanelModule; }
  void SetUp() override {
    auto title = Place("title", {540, 1800}, {400, 80});
    text = title->AddComponent<Text>();
    auto tw = title->AddComponent<TextWatcher>();
    tw->SetTarget(text);

    auto sound = Place("sound", {540, 1000});
    sound->AddComponent<Image>();
    toggle = sound->AddComponent<Toggle>();
    auto sw = sound->AddComponent<ToggleWatcher>();
    sw->SetTarget(toggle);

    auto ok = Place("ok", {540, 300}, {200, 100});
    ok->AddComponent<Image>();
    button = ok->AddComponent<Button>();
    auto bw = ok->AddComponent<ButtonWatcher>();
    bw->SetTarget(button);

    Bind(tw, "title");
    Bind(sw, "sound");
    Bind(bw, "ok");
    auto b = root->AddComponent<Oskrel::LuaBehaviour>();
    b->Script = "views.panel";
    b->ComponentBindList = {{collector, "Oskrel.MVVM.ViewWatcherCollector", "collector"}};
    Frames(1);
    ASSERT_FALSE(b->ScriptInstance().IsNull());
  }
  std::string Log() { return Eval("return table.concat(log, ',')"); }

  std::shared_ptr<Text> text;
  std::shared_ptr<Toggle> toggle;
  std::shared_ptr<Button> button;
};

TEST_F(LuaViewTest, ValuesInEditsAndEventsBack) {
  EXPECT_EQ(text->text(), "text:Settings");
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(Log(), "sound:true");

  events->Click({540, 1000});  // the user turns the sound off
  events->Click({540, 300});
  EXPECT_FALSE(toggle->isOn());
  EXPECT_EQ(Log(), "sound:true,sound:false,ok");

  // Pushing the value the control already has is no change, so no echo.
  Eval("panel.sound:OnValueChanged(false)");
  EXPECT_EQ(Log(), "sound:true,sound:false,ok");
}

TEST_F(LuaViewTest, ClearedDelegatesMakeEventsNoOps) {
  Eval("panel.sound.OnViewChanged = nil panel.ok.Callback = nil");
  Eval("panel.sound:OnValueChanged(false)");  // pushes still apply
  events->Click({540, 1000});
  events->Click({540, 300});
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(Log(), "sound:true");
  // Replaced delegates take effect from the next event.
  Eval("panel.ok.Callback = function() log[#log + 1] = 'again' end");
  button->Press();
  EXPECT_EQ(Log(), "sound:true,again");
}

TEST_F(LuaViewTest, ALuaErrorInCallbackReachesTheScriptThatRaisedTheEvent) {
  Eval("panel.ok.Callback = function() error('handler failed') end");
  std::string err = ErrorOf("CS.Engine.EventSystems.EventSystem.current:Click(540, 300)");
  EXPECT_NE(err.find("handler failed"), std::string::npos) << err;
  // The echo of a script's own push carries the error back the same way.
  Eval("panel.sound.OnViewChanged = function() error('echo failed') end");
  err = ErrorOf("panel.sound:OnValueChanged(false)");
  EXPECT_NE(err.find("echo failed"), std::string::npos) << err;
  EXPECT_FALSE(toggle->isOn());
}

TEST_F(LuaViewTest, DelegatesOfADisposedEnvironmentAreInert) {
  Launch();  // a new environment; the old one is disposed at the end of the frame
  Frames(1);
  log.Clear();
  EXPECT_NO_THROW(events->Click({540, 300}));
  EXPECT_NO_THROW(events->Click({540, 1000}));
  EXPECT_TRUE(log.Contains(LogType::Error, "Lua environment disposed"));
  EXPECT_FALSE(toggle->isOn());  // the control itself still works
}

}  // namespace
