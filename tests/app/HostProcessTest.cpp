// Runs the real `quor` executable as a process.
#include <gtest/gtest.h>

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
