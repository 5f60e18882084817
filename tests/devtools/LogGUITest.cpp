// The log console: what it keeps while it is the log's handler, and what its
// window shows, read from the GUI recording.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "devtools/LogGUI.h"
#include "platform/DeviceProfile.h"
#include "platform/GameObject.h"
#include "platform/Gui.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Redact.h"
#include "platform/Runtime.h"
#include "sdk/DorvishMobileServicesEditor.h"

using platform::GuiDrawCall;
using platform::GuiDrawKind;
using platform::LogType;

namespace {

class LogGUITest : public ::testing::Test {
 protected:
  LogGUITest() : profile(Screen()) {}
  ~LogGUITest() override { platform::Input::Reset(); }
  static platform::DeviceProfile Screen() {
    platform::DeviceProfile p = platform::DeviceProfile::Current();
    p.screen.width = 1280;
    p.screen.height = 2000;
    return p;
  }
  void Frame() { rt.Tick(0.02f); }
  std::vector<GuiDrawCall> Drawn(GuiDrawKind kind) {
    std::vector<GuiDrawCall> out;
    for (const auto& c : rt.Gui().DrawCalls())
      if (c.kind == kind) out.push_back(c);
    return out;
  }
  std::vector<std::string> Shown() {
    std::vector<std::string> out;
    for (const auto& c : Drawn(GuiDrawKind::Label)) out.push_back(c.text);
    return out;
  }
  const GuiDrawCall* Find(const std::string& text) {
    for (const auto& c : rt.Gui().DrawCalls())
      if (c.text == text) return &c;
    return nullptr;
  }
  std::vector<std::string> Kept() {
    std::vector<std::string> out;
    for (const auto& l : console->logs) out.push_back(l.message);
    return out;
  }
  platform::LogCapture quiet;  // keeps the default sink off the test output
  platform::ScopedDeviceProfile profile;
  platform::Runtime rt;
  std::shared_ptr<LogGUI> console = platform::GameObject::Create("Console")->AddComponent<LogGUI>();
};

TEST_F(LogGUITest, StartsWithTheWindowOverTheTopThirdAndHidden) {
  EXPECT_EQ(console->windowRect, (platform::Rect{20, 20, 1280 - 40, 2000 / 3 - 40}));
  EXPECT_EQ(console->titleBarRect, (platform::Rect{0, 0, 10000, 20}));
  EXPECT_FALSE(console->visible);
  platform::Debug::Log("hello");
  Frame();
  EXPECT_EQ(Kept(), (std::vector<std::string>{"hello"}));
  // Hidden: nothing is drawn, however many entries it keeps.
  EXPECT_TRUE(rt.Gui().DrawCalls().empty());
}

TEST_F(LogGUITest, EntriesAreColouredByTypeAndTheColourIsResetAfterTheList) {
  console->visible = true;
  platform::Debug::LogAt(LogType::Error, "e", nullptr, "at Foo()");
  platform::Debug::LogAt(LogType::Exception, "x");
  platform::Debug::LogAt(LogType::Warning, "w");
  platform::Debug::LogAt(LogType::Assert, "a");
  platform::Debug::LogAt(LogType::Log, "l");
  Frame();
  EXPECT_EQ(console->logs.front().stackTrace, "at Foo()");
  const platform::Color red{1, 0, 0, 1}, yellow{1, 0.92156863f, 0.015686275f, 1}, white{1, 1, 1, 1};
  ASSERT_EQ(Shown(), (std::vector<std::string>{"e", "x", "w", "a", "l"}));
  EXPECT_EQ(Find("e")->contentColor, red);
  EXPECT_EQ(Find("x")->contentColor, red);
  EXPECT_EQ(Find("w")->contentColor, yellow);
  EXPECT_EQ(Find("a")->contentColor, white);
  EXPECT_EQ(Find("l")->contentColor, white);
  EXPECT_EQ(Find("Clear")->contentColor, white);
  // The stack trace is kept, not shown.
  EXPECT_EQ(Find("at Foo()"), nullptr);
  auto windows = Drawn(GuiDrawKind::Window);
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0].text, "Console");
  EXPECT_EQ(windows[0].window, 123456);
}

TEST_F(LogGUITest, CollapseHidesAMessageEqualToTheOneJustBefore) {
  console->visible = true;
  for (const char* m : {"A", "A", "B", "A", "A", "A"}) console->HandleLog(m, "", LogType::Log);
  Frame();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "A", "B", "A", "A", "A"}));
  // Clicking the toggle turns it on; only neighbours are compared.
  const GuiDrawCall* toggle = Find("Collapse");
  ASSERT_TRUE(toggle);
  EXPECT_EQ(toggle->tooltip, "Hide repeated messages.");
  rt.Gui().Click(toggle->rect.center());
  Frame();
  EXPECT_TRUE(console->collapse);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "B", "A"}));
  EXPECT_EQ(console->logs.size(), 6u);
}

TEST_F(LogGUITest, ClearEmptiesTheList) {
  console->visible = true;
  console->HandleLog("one", "", LogType::Log);
  Frame();
  const GuiDrawCall* clear = Find("Clear");
  ASSERT_TRUE(clear);
  EXPECT_EQ(clear->tooltip, "Clear the contents of the console.");
  rt.Gui().Click(clear->rect.center());
  Frame();
  EXPECT_TRUE(console->logs.empty());
  EXPECT_TRUE(Shown().empty());
}

TEST_F(LogGUITest, TheCapDropsTheOldestAndIsOffByDefault) {
  for (int i = 0; i < 1500; ++i) console->HandleLog("m" + std::to_string(i), "", LogType::Log);
  EXPECT_EQ(console->logs.size(), 1500u);
  console->logs.clear();
  console->restrictLogCount = true;
  for (int i = 0; i < 1000; ++i) console->HandleLog("m" + std::to_string(i), "", LogType::Log);
  EXPECT_EQ(console->logs.size(), 1000u);
  console->HandleLog("m1000", "", LogType::Log);
  ASSERT_EQ(console->logs.size(), 1000u);
  EXPECT_EQ(console->logs.front().message, "m1");
  EXPECT_EQ(console->logs.back().message, "m1000");
  // A lowered cap trims the surplus at the next message.
  console->maxLogs = 2;
  console->HandleLog("last", "", LogType::Log);
  EXPECT_EQ(Kept(), (std::vector<std::string>{"m1000", "last"}));
}

TEST_F(LogGUITest, ItIsTheOnlyHandlerWhileEnabledAndNoneWhileDisabled) {
  std::vector<std::string> other;
  console->SetEnabled(false);
  platform::Debug::SetLogHandler([&](const std::string& m, const std::string&, LogType) { other.push_back(m); });
  platform::Debug::Log("before");
  console->SetEnabled(true);  // replaces the other handler
  platform::Debug::Log("while enabled");
  console->SetEnabled(false);
  platform::Debug::Log("while disabled");
  console->SetEnabled(true);
  platform::Debug::Log("again");
  Frame();
  EXPECT_EQ(other, (std::vector<std::string>{"before"}));
  EXPECT_EQ(Kept(), (std::vector<std::string>{"while enabled", "again"}));
  platform::DestroyImmediate(console->gameObject());
  platform::Debug::Log("after destroy");  // back to the default sink, no crash
  EXPECT_EQ(console->logs.size(), 2u);
}

TEST_F(LogGUITest, MessagesFromOtherThreadsArriveOnTheMainThreadNextFrame) {
  std::thread worker([] {
    for (int i = 0; i < 50; ++i) platform::Debug::Log("worker " + std::to_string(i));
  });
  worker.join();
  EXPECT_TRUE(console->logs.empty());
  Frame();
  ASSERT_EQ(console->logs.size(), 50u);
  EXPECT_EQ(console->logs.back().message, "worker 49");
  // Disabled before the frame delivers them: they are dropped.
  std::thread late([] { platform::Debug::Log("late"); });
  late.join();
  console->SetEnabled(false);
  Frame();
  EXPECT_EQ(console->logs.size(), 50u);
}

TEST_F(LogGUITest, TheToggleKeyFlipsItAndAShakeAboveTheThresholdOpensIt) {
  struct Row {
    const char* name;
    bool keyDown;
    platform::Vector3 acceleration;
    bool shakeToOpen;
    bool before;
    bool after;
  };
  const Row rows[] = {
      {"key opens", true, {0, 0, 0}, true, false, true},
      {"key closes", true, {0, 0, 0}, true, true, false},
      {"resting device (squared length 1)", false, {0, 0, -1}, true, false, false},
      {"squared length exactly 3 is not a shake", false, {1, 1, 1}, true, false, false},
      {"a shake opens", false, {1, 1, 1.1f}, true, false, true},
      {"a shake never closes", false, {2, 0, 0}, true, true, true},
      {"shaking ignored when switched off", false, {2, 0, 0}, false, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    console->visible = r.before;
    console->shakeToOpen = r.shakeToOpen;
    platform::Input::SetAcceleration(r.acceleration);
    if (r.keyDown) platform::Input::KeyDown(platform::KeyCode::BackQuote);
    Frame();
    if (r.keyDown) platform::Input::KeyUp(platform::KeyCode::BackQuote);
    EXPECT_EQ(console->visible, r.after);
    platform::Input::SetAcceleration({0, 0, 0});
    Frame();
  }
  console->visible = false;
  console->toggleKey = platform::KeyCode::F1;
  platform::Input::KeyDown(platform::KeyCode::BackQuote);
  Frame();
  EXPECT_FALSE(console->visible);
}

TEST_F(LogGUITest, TheWindowIsDraggedByItsTitleBarAndScrollsItsList) {
  console->visible = true;
  for (int i = 0; i < 100; ++i) console->HandleLog("line " + std::to_string(i), "", LogType::Log);
  Frame();
  // The window (626 high) shows the first lines only.
  EXPECT_EQ(Shown().front(), "line 0");
  EXPECT_LT(Shown().size(), 40u);
  rt.Gui().Drag({100, 30}, {150, 430});
  Frame();
  EXPECT_EQ(console->windowRect, (platform::Rect{70, 420, 1280 - 40, 2000 / 3 - 40}));
  rt.Gui().Scroll({400, 600}, {0, 1000});
  Frame();
  EXPECT_GT(console->scrollPosition.y, 0);
  EXPECT_EQ(Shown().back(), "line 99");
}

TEST_F(LogGUITest, AScenePlacesItWithItsStoredSettings) {
  platform::DestroyImmediate(console->gameObject());
  ASSERT_TRUE(rt.Scenes().AddBuiltInScene("Debug", std::string_view(R"({"objects": [{"name": "Tools", "components": [
      {"type": "LogGUI", "fields": {"toggleKey": 282, "shakeToOpen": false, "shakeAcceleration": 9,
                                    "restrictLogCount": true, "maxLogs": 2}}]}]})")));
  auto scene = rt.Scenes().LoadScene("Debug");
  ASSERT_TRUE(scene);
  auto placed = scene->GetRootGameObjects().at(0)->GetComponent<LogGUI>();
  ASSERT_TRUE(placed);
  EXPECT_EQ(placed->toggleKey, platform::KeyCode::F1);
  EXPECT_FALSE(placed->shakeToOpen);
  EXPECT_EQ(placed->shakeAcceleration, 9);
  for (const char* m : {"1", "2", "3"}) platform::Debug::Log(m);
  ASSERT_EQ(placed->logs.size(), 2u);
  EXPECT_EQ(placed->logs.front().message, "2");
}

TEST_F(LogGUITest, PayloadsRedactedWhereTheyAreLoggedStayRedactedInTheConsole) {
  console->visible = true;
  const std::string secret = "token-SECRET-0123456789";
  DorvishMobileServicesEditor::GETJsonString(0, secret);
  Frame();
  ASSERT_EQ(console->logs.size(), 1u);
  EXPECT_EQ(console->logs[0].message.find("SECRET"), std::string::npos);
  for (const auto& c : rt.Gui().DrawCalls()) EXPECT_EQ(c.text.find("SECRET"), std::string::npos) << c.text;
}

}  // namespace
