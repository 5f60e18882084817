#include "StartupFixture.h"
#include "platform/Camera.h"
#include "platform/ui/Canvas.h"

#include "core/utils/EngineUtils.h"
#include "hotupdate/StartupPort.h"
#include "resource/FileUtils.h"
#include "locale/Localization.h"

using namespace startup_test;
using platform::LogCapture;
using platform::LogType;

namespace {

std::vector<std::string> Milestones(const LogCapture& cap) {
  std::vector<std::string> out;
  for (const auto& t : cap.Texts(LogType::Warning))
    if (t.rfind("----ts Main ", 0) == 0) out.push_back(t.substr(12, t.find(':') - 12));
  return out;
}

}  // namespace

TEST_F(StartupFixture, EditorRunGoesStraightToTheGameWithMilestonesInOrder) {
  LogCapture cap;
  Start();
  Frames(10);
  EXPECT_EQ(Milestones(cap), (std::vector<std::string>{"Awake", "InitLanguage", "StartGoToGame", "LaunchLua"}));
  EXPECT_TRUE(cap.Contains(LogType::Log, "---进入lua环境"));
  EXPECT_EQ(Lua<int64_t>("bootCount"), 1);
  ASSERT_TRUE(Quor::LuaModule::Peek()->GlobalsBound());
  // In the editor only the language event is sent, and no update check runs.
  EXPECT_EQ(TrackedEvents(), std::vector<std::string>{"gt_language"});
  EXPECT_EQ(cap.Count(LogType::Error), 0u) << ::testing::PrintToString(cap.Texts(LogType::Error));
}

TEST_F(StartupFixture, DeviceRunInTheLocalStageSendsItsEvents) {
  struct Case {
    std::string stage;
    std::vector<std::string> events;
  } cases[] = {
      {"Local", {"gt_language", "gt_app_run", "gt_goto_luagame"}},
  };  // outside "Local" the update check runs: its outcomes are tested with a gate server
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stage);
    stage = c.stage;
    editor = false;
    // Outside the editor the configuration is the gzip copy beside the bundles.
    auto gz = Quor::Utils::FileUtils::Zip(std::string(R"({"Local": {"thinkingAppId": "app-local"},
                                                         "Develop": {"thinkingAppId": "app-dev"}})"));
    Write("StreamingAssets/Bundles/Windows/config.json", std::string(gz.begin(), gz.end()));
    Start();
    Frames(10);
    EXPECT_EQ(TrackedEvents(), c.events);
    EXPECT_EQ(Lua<int64_t>("bootCount"), 1);
    auto tracks = platform::AnalyticsRecorder::Instance().Tracks();
    ASSERT_FALSE(tracks.empty());
    EXPECT_EQ(tracks[0].appId, c.stage == "Local" ? "app-local" : "app-dev");
    EXPECT_EQ(tracks[1].properties.substr(0, 20), R"({"cur_ver":"1.2.3",")");
    // Outside the editor the sources come through the device loader.
    EXPECT_EQ(deviceRequests(), std::vector<std::string>{"Luac/Bootstrap"});
    TearDown();
  }
}

TEST_F(StartupFixture, LanguageRule) {
  struct Case {
    std::string stored;
    int device;
    std::string expected;
  } cases[] = {
      {"fr", 10, "en"},  // unsupported stored code
      {"", 41, "cht"},   // traditional Chinese device
      {"", 28, "pt"},    // Portuguese device
      {"", 18, "en"},    // a device language the table maps to English
      {"JP", 10, "en"},  // case matters
      {"jp", 10, "jp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored + "/" + std::to_string(c.device));
    systemLanguage = c.device;
    LogCapture cap;
    platform::PlayerPrefs::OpenInMemory();
    if (!c.stored.empty()) platform::PlayerPrefs::SetString("PlayerLanguage", c.stored);
    Start();
    Frames(2);
    EXPECT_EQ(platform::PlayerPrefs::GetString("PlayerLanguage"), c.expected);
    EXPECT_EQ(Oskrel::Locale::Localization::LocaleCode(), c.expected);
    EXPECT_TRUE(cap.Contains(LogType::Log, "---设置多语言：" + c.expected));
    auto tracks = platform::AnalyticsRecorder::Instance().Tracks();
    ASSERT_FALSE(tracks.empty());
    EXPECT_EQ(tracks[0].properties, R"({"language_code":")" + c.expected + R"("})");
    TearDown();
  }
}

TEST_F(StartupFixture, GlobalsAreCalledPerFrameAndPerFixedStep) {
  Start();
  Frames(10);
  auto before = Lua<int64_t>("calls.update");
  auto lateBefore = Lua<int64_t>("calls.late");
  auto fixedBefore = Lua<int64_t>("calls.fixed");
  uint64_t stepsBefore = rt->FixedStepCount();
  const float dts[] = {0.016f, 0.05f, 0.003f, 0.1f, 0.0f, 0.033f};
  for (float dt : dts) rt->Tick(dt);
  EXPECT_EQ(Lua<int64_t>("calls.update") - before, 6);
  EXPECT_EQ(Lua<int64_t>("calls.late") - lateBefore, 6);
  EXPECT_EQ(Lua<int64_t>("calls.fixed") - fixedBefore, static_cast<int64_t>(rt->FixedStepCount() - stepsBefore));
  EXPECT_GT(rt->FixedStepCount() - stepsBefore, 5u);
  rt->SetFocus(false);
  EXPECT_EQ(Lua<bool>("calls.focus[1]"), false);
}

TEST_F(StartupFixture, MaintenanceTickRunsOnceGameTimePassesSixtySeconds) {
  Start();
  Frames(10);
  auto lua = Quor::LuaModule::Peek();
  ASSERT_TRUE(lua);
  float firstTick = 0;
  for (int i = 0; i < 70 && firstTick == 0; ++i) {
    rt->Tick(1.0f);
    if (lua->lastGCTime != 0) firstTick = platform::Time::time();
  }
  EXPECT_GT(firstTick, 60.0f);
  EXPECT_LT(firstTick, 61.5f);
  // At time scale 0 game time stops, and so do the ticks.
  platform::Time::SetTimeScale(0);
  float last = lua->lastGCTime;
  for (int i = 0; i < 100; ++i) rt->Tick(1.0f);
  EXPECT_EQ(lua->lastGCTime, last);
  platform::Time::SetTimeScale(1);
}

TEST_F(StartupFixture, ErrorInGlobalUpdateIsLoggedAndTheNextFrameRuns) {
  WriteModule(kGameRoot, "Bootstrap", R"(
    n = 0
    function GlobalUpdate() n = n + 1; if n == 3 then error("boom at three") end end
  )");
  LogCapture cap;
  Start();
  Frames(15);
  EXPECT_TRUE(cap.Contains(LogType::Error, "boom at three"));
  EXPECT_GT(Lua<int64_t>("n"), 5);
}

TEST_F(StartupFixture, ReEnterDisposesTheOldEnvironment) {
  Start();
  Frames(10);
  auto old = Env();
  ASSERT_TRUE(old);
  auto keptUpdate = old->GetGlobal<Quor::LuaModule::Action>("GlobalUpdate");
  Quor::Main::Inst()->ReEnterLua();
  Quor::Main::Inst()->ReEnterLua();  // a second re-entry in the same frame leaves one environment
  Frames(20);
  auto now = Env();
  ASSERT_TRUE(now);
  EXPECT_NE(now, old);
  EXPECT_TRUE(old->IsDisposed());
  EXPECT_EQ(Lua<int64_t>("bootCount"), 1);
  EXPECT_EQ(Quor::LuaModule::ManagedCollections() > 0, true);
  LogCapture cap;
  keptUpdate();  // inert: logs, never touches the closed state
  EXPECT_TRUE(cap.Contains(LogType::Error, "Lua environment disposed"));
}

TEST_F(StartupFixture, FinishHotUpdateRestartsAndReplacesTheEnvironment) {
  Start();
  Frames(10);
  auto old = Env();
  ASSERT_TRUE(old);
  auto main = Quor::Main::Inst();
  main->FinishHotUpdate();
  EXPECT_EQ(main->update_end_ts, 0.0f);  // only a value the scripts set is overwritten
  Frames(3);  // 0.06 s: the restart is 0.1 s away
  EXPECT_EQ(Env(), old);
  Frames(3);
  // The restart ran the update check again; its "no update" outcome is a
  // GotoGame, which launches a fresh environment.
  main->GotoGame();
  Frames(20);
  EXPECT_NE(Env(), old);
  EXPECT_TRUE(old->IsDisposed());
  EXPECT_EQ(platform::Time::timeScale(), 1.0f);
  auto writes = platform::Time::TimeScaleWrites();
  ASSERT_GE(writes.size(), 2u);
  EXPECT_EQ(writes[writes.size() - 2], 0.0f);
  EXPECT_EQ(writes.back(), 1.0f);
}

// The update code calls up through the port into Main::Inst(); a port left
// behind by a torn-down Main would make a new Main and restart into it.
TEST_F(StartupFixture, TheUpdatePortGoesWithItsMain) {
  Start();
  Frames(2);
  ASSERT_NE(Quor::HotUpdate::StartupPort::Current(), nullptr);
  rt.reset();
  EXPECT_EQ(Quor::HotUpdate::StartupPort::Current(), nullptr);
  EXPECT_EQ(Quor::Main::Peek(), nullptr);
}

TEST_F(StartupFixture, MissingBootstrapOrSyntaxErrorFailsTheLaunchWithAClearLine) {
  struct Case {
    std::string source;  // empty: no Bootstrap at all
    std::string logged;
  } cases[] = {
      {"", "未找到Lua文件：Bootstrap.lua"},
      {"function GlobalUpdate( end", "Bootstrap.lua"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.logged);
    std::filesystem::remove(dir.path() / kGameRoot / "Bootstrap.lua");
    if (!c.source.empty()) WriteModule(kGameRoot, "Bootstrap", c.source);
    LogCapture cap;
    Start();
    Frames(10);
    EXPECT_TRUE(cap.Contains(LogType::Error, c.logged));
    EXPECT_FALSE(Quor::LuaModule::Peek()->GlobalsBound());
    TearDown();
  }
}

namespace startup_test {

// The authored fields and the singleton statics as the scripts read them.
TEST_F(StartupFixture, ScriptsReadTheAuthoredFieldsAndTheSingletonStatics) {
  Start();
  Frames(10);
  auto main = Quor::Main::Inst();
  auto cam = platform::GameObject::Create("UICamera")->AddComponent<platform::Camera>();
  main->ui_cam = cam;
  main->canvas = platform::GameObject::Create("Canvas")->AddComponent<platform::Canvas>();
  main->fullScreenMode = platform::FullScreenMode::Windowed;
  auto r = Env()->DoString(R"(
    local M = CS.Quor.Main
    local m = M.Inst
    local H = CS.Quor.HotUpdateModule
    local had = H.ExistInstance()
    H.Clear()
    local cleared = H.IsNull()
    M.UpdateModule:SetProgress(0.5)  -- the facade start-up holds still works
    local again = H.Inst ~= nil and H.ExistInstance()
    return m.ui_cam.gameObject.name, m.canvas.gameObject.name, tostring(m.fullScreenMode), tostring(M.destroyed),
           tostring(had) .. tostring(cleared) .. tostring(again))");
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[0].As<std::string>(), "UICamera");
  EXPECT_EQ(r[1].As<std::string>(), "Canvas");
  EXPECT_EQ(r[2].As<std::string>(), std::to_string(static_cast<int>(platform::FullScreenMode::Windowed)));
  EXPECT_EQ(r[3].As<std::string>(), "false");
  EXPECT_EQ(r[4].As<std::string>(), "truetruetrue");
}

}  // namespace startup_test
