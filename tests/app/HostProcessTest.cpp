// Runs the real `quor` executable as a process.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include "support/TempFolder.h"

namespace {

struct ProcessResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr
};

ProcessResult RunQuor(const std::string& args) {
  std::string cmd = std::string(QUOR_BINARY) + " " + args + " 2>&1";
  ProcessResult r;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
  int status = ::pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string DemoDir() { return std::string(std::getenv("QUOR_SOURCE_DIR")) + "/examples/demo"; }

void Write(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

}  // namespace

TEST(HostProcess, DemoRunsForItsFramesAndQuitsCleanly) {
  platform::testing::TempFolder persistent;
  auto r = RunQuor("run " + DemoDir() + " --frames 120 --persistent " + persistent.path().string());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("demo: game started"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("demo: frame 60"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("demo: focus true"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("demo: quit after "), std::string::npos) << r.output;
  // The scene switch through "Loading", from the game folder's scene list.
  EXPECT_NE(r.output.find("场景加载成功! : Loading,"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("demo: scene Town/Town loaded, bell rung"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("----ts Main LaunchLua:"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("quor: 120 frame(s) run"), std::string::npos) << r.output;
  // A clean run keeps its settings.
  EXPECT_TRUE(std::filesystem::exists(persistent.path() / "PlayerPrefs.sqlite"));
}

TEST(HostProcess, BadGameFoldersFailWithoutWritingThePersistentRoot) {
  platform::testing::TempFolder game;
  platform::testing::TempFolder persistent;
  auto root = game.path() / "Assets/Game/Scripts/LuaScripts/Game";
  Write(game.path() / "StreamingAssets/stage", "Local");
  Write(game.path() / "StreamingAssets/config.json", "{}");
  struct Case {
    std::string name;
    std::function<void()> prepare;
    std::string expected;
  } cases[] = {
      {"no sources", [] {}, "no Lua module \"Bootstrap\""},
      {"missing module", [&] { Write(root / "Bootstrap.lua", "require 'game.Missing'"); },
       "未找到Lua文件：game/Missing.lua"},
      {"syntax error", [&] { Write(root / "Bootstrap.lua", "function GlobalUpdate( end"); }, "Bootstrap.lua"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare();
    auto r = RunQuor("run " + game.path().string() + " --frames 30 --persistent " + persistent.path().string());
    EXPECT_NE(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find(c.expected), std::string::npos) << r.output;
    EXPECT_TRUE(std::filesystem::is_empty(persistent.path())) << r.output;
  }
  auto missing = RunQuor("run " + (game.path() / "nope").string());
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.output.find("game folder not found"), std::string::npos);
}

TEST(HostProcess, AnErrorLineInTheLaunchFrameIsCountedWithoutEndingTheRun) {
  platform::testing::TempFolder game;
  platform::testing::TempFolder persistent;
  Write(game.path() / "StreamingAssets/stage", "Local");
  Write(game.path() / "StreamingAssets/config.json", "{}");
  Write(game.path() / "Assets/Game/Scripts/LuaScripts/Game/Bootstrap.lua", R"(
    CS.Engine.Debug.LogError("launch: a locale file is missing")
    local frames = 0
    function GlobalUpdate()
      frames = frames + 1
      if frames == 40 then print("launch: still running at frame 40") end
    end
  )");
  auto r = RunQuor("run " + game.path().string() + " --frames 60 --persistent " + persistent.path().string());
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("launch: a locale file is missing"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("launch: still running at frame 40"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("quor: 60 frame(s) run"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find(" error(s) logged"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("start-up failed"), std::string::npos) << r.output;
}

// Every argument error of both tools: exit code 2 and one line saying why.
TEST(HostProcess, ArgumentErrorsExitWithTwoAndOneLine) {
  const std::string bundler =
      (std::filesystem::path(QUOR_BINARY).parent_path().parent_path() / "tools" / "quor-bundle").string();
  const std::string quor = QUOR_BINARY;
  struct Case {
    std::string command;
    std::string says;
  } cases[] = {
      {quor + " run " + DemoDir() + " --frames -1", "--frames"},
      {quor + " run " + DemoDir() + " --frames 99999999999999999999", "--frames"},
      {quor + " run " + DemoDir() + " --fps 0", "--fps"},
      {quor + " run " + DemoDir() + " --mode phone", "--mode"},
      {quor + " run " + DemoDir() + " --no-such-option", "--no-such-option"},
      {quor + " run", "GAME_DIR"},
      {quor, "subcommand"},
      {bundler + " --out x", "--project"},
      {bundler + " --project a --out b --bogus", "--bogus"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    ProcessResult r;
    FILE* p = ::popen((c.command + " 2>&1").c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::array<char, 4096> buf;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    int status = ::pclose(p);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    EXPECT_LT(r.output.size(), 200u) << r.output;
  }
}

// A settings database set aside as corrupt is logged before anything else
// runs; that error line still makes the run fail.
TEST(HostProcess, ACorruptSettingsDatabaseCountsAsAnError) {
  platform::testing::TempFolder persistent;
  Write(persistent.path() / "PlayerPrefs.sqlite", std::string(4096, 'x'));
  auto r = RunQuor("run " + DemoDir() + " --frames 30 --persistent " + persistent.path().string());
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("is corrupt"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("error(s) logged"), std::string::npos) << r.output;
}

// quor-bundle: a bad input is a failed run, and the output keeps the last
// good build.
TEST(HostProcess, TheBundleToolFailsOnBadInputAndWritesNothing) {
  const std::string bundler =
      (std::filesystem::path(QUOR_BINARY).parent_path().parent_path() / "tools" / "quor-bundle").string();
  platform::testing::TempFolder work;
  auto project = work.path() / "project";
  Write(project / "Assets/BundleResources/UI/a.txt", "text");
  Write(work.path() / "bad.json", "{not json");
  const std::string base = bundler + " --project " + project.string() + " --out " + (work.path() / "out").string();
  auto run = [](const std::string& command) {
    ProcessResult r;
    FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    std::array<char, 4096> buf;
    size_t n;
    while (p && (n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    int status = p ? ::pclose(p) : -1;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
  };
  auto good = run(base + " --version 1.0.0");
  ASSERT_EQ(good.exitCode, 0) << good.output;
  struct Case {
    std::string args;
    std::function<void()> prepare;
    std::string says;
  } cases[] = {
      {" --version 2.0.0", [&] { Write(project / "Assets/BundleResources/ConfigBundle/bundle.txt", "not json"); },
       "bundle.txt is not a JSON array"},
      {" --version 2.0.0 --lua " + (work.path() / "nowhere").string(),
       [&] { std::filesystem::remove(project / "Assets/BundleResources/ConfigBundle/bundle.txt"); }, "no Lua folder"},
      {" --version 2.0.0 --config " + (work.path() / "bad.json").string(), [] {}, "is not JSON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    c.prepare();
    auto r = run(base + c.args);
    EXPECT_NE(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    std::ifstream in(work.path() / "out/version.txt");
    std::string version((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(version, "1.0.0");
  }
}

// --timeout ends a stuck script wherever it is stuck, with exit code 3 and
// the place it was running; an empty "Bootstrap" is refused.
TEST(HostProcess, TheRunGuardEndsStuckScriptsAndAnEmptyBootstrapIsRefused) {
  platform::testing::TempFolder game;
  platform::testing::TempFolder persistent;
  Write(game.path() / "StreamingAssets/stage", "Local");
  Write(game.path() / "StreamingAssets/config.json", "{}");
  const auto boot = game.path() / "Assets/Game/Scripts/LuaScripts/Game/Bootstrap.lua";
  struct Case {
    const char* name;
    const char* script;
    const char* where;
  } cases[] = {
      {"in Bootstrap", "print('boot')\nwhile true do end\n", "while running Lua Bootstrap.lua:2"},
      {"in GlobalUpdate", "function GlobalUpdate()\n  local n = 0\n  while true do n = n + 1 end\nend\n",
       "while running Lua Bootstrap.lua:3"},
      {"catching it once", "function GlobalUpdate()\n  pcall(function() while true do end end)\n  while true do end\nend\n",
       "while running Lua Bootstrap.lua:2"},
      {"catching it forever",
       "function GlobalUpdate()\n  while true do pcall(function() while true do end end) end\nend\n",
       "while running Lua Bootstrap.lua:2 (the script kept catching the interruption)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write(boot, c.script);
    auto r = RunQuor("run " + game.path().string() + " --timeout 0.5 --persistent " + persistent.path().string());
    EXPECT_EQ(r.exitCode, 3) << r.output;
    EXPECT_NE(r.output.find("quor: timed out after 0.5 s " + std::string(c.where)), std::string::npos) << r.output;
  }
  // Without Lua stuck, the limit ends a run paced by the wall clock too.
  auto paced = RunQuor("run " + DemoDir() + " --real-time --timeout 0.3 --persistent " + persistent.path().string());
  EXPECT_EQ(paced.exitCode, 3) << paced.output;
  EXPECT_NE(paced.output.find("quor: timed out after 0.3 s while running frame "), std::string::npos) << paced.output;

  Write(boot, "");
  auto empty = RunQuor("run " + game.path().string() + " --frames 30 --persistent " + persistent.path().string());
  EXPECT_EQ(empty.exitCode, 1) << empty.output;
  EXPECT_NE(empty.output.find("Lua module \"Bootstrap\" is empty: " + boot.string()), std::string::npos)
      << empty.output;
}
