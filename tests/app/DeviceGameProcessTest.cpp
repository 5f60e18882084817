// A game as a team ships it: scripts in the four source roots, assets and
// object templates authored under Assets/BundleResources, and the same game
// folder run in editor mode and, after `quor-bundle`, in device mode.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ComponentKinds.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

std::string RunCommand(const std::string& cmd, int* exitCode = nullptr) {
  std::string out;
  FILE* p = ::popen((cmd + " 2>&1").c_str(), "r");
  if (!p) return out;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  int status = ::pclose(p);
  if (exitCode) *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

void Write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

const char* const kRoots[] = {"Assets/Game/Scripts/LuaScripts/Shared", "Assets/Engine/Scripts/LuaScripts/Engine",
                              "Assets/Game/Scripts/LuaScripts/Game", "Assets/Game/Scripts/LuaScripts/Local"};


class DeviceGame : public ::testing::Test {
 protected:
  void SetUp() override {
    Write(game / "StreamingAssets/stage", "Local");
    const std::string config = R"({"Local": {"thinkingAppId": "probe", "vergate": "http://127.0.0.1:9/check"}})";
    Write(work.path() / "config.json", config);
    Write(game / "StreamingAssets/config.json", config);  // the editor reads the plain copy
    Write(game / "Assets/BundleResources/ConfigBundle/bundle.txt", R"([
      {"DirPath": "Assets/BundleResources/Config", "Strategy": 1, "UsedMD5": true},
      {"DirPath": "Assets/BundleResources/i18n", "Strategy": 2, "UsedMD5": true},
      {"DirPath": "Assets/BundleResources/Fonts", "Strategy": 2, "UsedMD5": true},
      {"DirPath": "Assets/BundleResources/UI", "Strategy": 1, "UsedMD5": true}])");
    Write(game / "Assets/BundleResources/i18n/en.json", R"({"loading": "Loading"})");
    Write(game / "Assets/BundleResources/Fonts/fEN/PassionOne-Regular.ttf", "font");
    Write(game / "Assets/BundleResources/Config/greeting.txt", "hello from the bundles");
    std::string children;
    for (const auto& t : BareComponentKinds())
      children += std::string(children.empty() ? "" : ",") + R"({"name": ")" + t + R"(", "components": [{"type": ")" +
                  t + R"("}]})";
    Write(game / "Assets/BundleResources/UI/Probe.tpl.json", R"({"name": "Probe", "children": [)" + children + "]}");
    Write(game / "Assets/BundleResources/UI/Bad.tpl.json",
          R"({"name": "Bad", "components": [{"type": "Quor.NoSuchComponent"}]})");
  }

  std::string Types() const {
    std::string list;
    for (const auto& t : BareComponentKinds()) list += "'" + t + "',";
    return "{" + list + "}";
  }

  // Packs the package; empty on success, else the tool's output.
  std::string Bundle() {
    fs::path bundler = fs::path(QUOR_BINARY).parent_path().parent_path() / "tools" / "quor-bundle";
    std::string cmd = bundler.string() + " --project " + game.string() + " --out " +
                      (game / "StreamingAssets").string() + " --platform Windows --version 1.0.0 --stage Local" +
                      " --config " + (work.path() / "config.json").string();
    for (const char* root : kRoots) cmd += " --lua " + (game / root).string();
    int rc = 0;
    std::string out = RunCommand(cmd, &rc);
    return rc == 0 ? std::string() : out;
  }

  std::string Run(const std::string& mode, int* exitCode, int frames = 30) {
    return RunCommand(std::string(QUOR_BINARY) + " run " + game.string() + " --mode " + mode + " --frames " +
                          std::to_string(frames) + " --persistent " + (work.path() / ("persistent-" + mode)).string(),
                      exitCode);
  }

  platform::testing::TempFolder work;
  fs::path game = work.path() / "game";
};

TEST_F(DeviceGame, TemplatesAndScriptsNameEveryHostComponentType) {
  Write(game / kRoots[2] / "Bootstrap.lua", R"(
    local RM = CS.Quor.Resource.ResourceManager
    local types = )" + Types() + R"(
    local go = RM.Instantiate("UI/Probe")
    local missing = {}
    for _, name in ipairs(types) do
      local child = go and go.transform:Find(name)
      if not (child and child.gameObject:GetComponent(name)) then missing[#missing + 1] = "template " .. name end
      if not CS.Engine.GameObject("added"):AddComponent(name) then missing[#missing + 1] = "script " .. name end
    end
    print("probe: missing [" .. table.concat(missing, ",") .. "]")
    print("probe: bad template gives " .. tostring(RM.Instantiate("UI/Bad")))
    function GlobalUpdate() end
  )");
  ASSERT_EQ(Bundle(), "");
  int rc = 0;
  std::string out = Run("device", &rc);
  EXPECT_NE(out.find("probe: missing []"), std::string::npos) << out;
  // The unknown type: the error names it, nothing is built, the run goes on.
  EXPECT_NE(out.find("unknown component type 'Quor.NoSuchComponent'"), std::string::npos) << out;
  EXPECT_NE(out.find("probe: bad template gives nil"), std::string::npos) << out;
  EXPECT_NE(out.find("quor: 30 frame(s) run"), std::string::npos) << out;
}

TEST_F(DeviceGame, AGroupTemplatePreloadsAndSpawnsItsAuthoredPools) {
  Write(game / "Assets/BundleResources/UI/Effects.tpl.json", R"({
    "name": "Effects",
    "components": [{"type": "Oskrel.Pool.PoolGroup", "fields": {"ObjectPoolList": [
      {"Template": {"ref": "Effects/Templates/Bullet"}, "PreloadCount": 3, "SpawnCountMax": 2, "UseFIFO": true},
      {"Template": {"ref": "Effects/Templates/Spark"}, "PreloadCount": 4, "PreloadFrames": 2}]}}],
    "children": [{"name": "Templates", "children": [{"name": "Bullet"}, {"name": "Spark"}]}]})");
  Write(game / kRoots[2] / "Bootstrap.lua", R"(
    local Pool = CS.Oskrel.Pool
    CS.Quor.Resource.ResourceManager.Instantiate("UI/Effects")
    local g = Pool.PoolManager.GetGroup("Effects")
    local bullets, sparks = g:get_Item("Bullet"), g:get_Item("Spark")
    print("pools: bullets waiting " .. bullets.DespawnedCount .. ", sparks " .. sparks.TotalCount)
    local a = g:Spawn("Bullet")
    g:Spawn("Bullet")
    local c = g:Spawn("Bullet")
    print("pools: in use " .. bullets.SpawnedCount .. ", oldest recycled " ..
          tostring(not a.gameObject.activeSelf and c.gameObject.activeSelf))
    local frames = 0
    function GlobalUpdate()
      frames = frames + 1
      if frames == 5 then print("pools: sparks waiting " .. sparks.DespawnedCount) end
    end
  )");
  ASSERT_EQ(Bundle(), "");
  for (std::string mode : {"editor", "device"}) {
    SCOPED_TRACE(mode);
    int rc = 0;
    std::string out = Run(mode, &rc);
    EXPECT_EQ(rc, 0) << out;
    EXPECT_NE(out.find("pools: bullets waiting 3, sparks 2"), std::string::npos) << out;
    EXPECT_NE(out.find("pools: in use 2, oldest recycled true"), std::string::npos) << out;
    EXPECT_NE(out.find("pools: sparks waiting 4"), std::string::npos) << out;
  }
}

TEST_F(DeviceGame, WithoutABuiltInSettingTheStartUpSwitchesStayOnOneObject) {
  Write(game / kRoots[2] / "Bootstrap.lua", R"(
    local s = CS.EngineSetting.Inst
    print("probe: bundles " .. tostring(s.UsedAssetBundle) .. ", same object " ..
          tostring(CS.Quor.Main.engineSetting == s))
    print("probe: text " .. tostring(CS.Quor.Resource.ResourceManager.LoadText("Config/greeting")))
  )");
  ASSERT_FALSE(fs::exists(game / "Resources/Setting/EngineSetting.json"));
  ASSERT_EQ(Bundle(), "");
  int rc = 0;
  std::string out = Run("device", &rc);
  EXPECT_EQ(rc, 0) << out;
  EXPECT_NE(out.find("probe: bundles true, same object true"), std::string::npos) << out;
  EXPECT_NE(out.find("probe: text hello from the bundles"), std::string::npos) << out;
}

TEST_F(DeviceGame, BothModesRunTheModulesOfTheLastRootThatHoldsThem) {
  Write(game / kRoots[0] / "common/Greeting.lua", "return 'shared greeting'");
  Write(game / kRoots[0] / "common/Only.lua", "return 'only in shared'");
  Write(game / kRoots[2] / "common/Greeting.lua", "return 'game greeting'");
  Write(game / kRoots[3] / "Bootstrap.lua", R"(
    print("probe: " .. require("common.Greeting") .. ", " .. require("common.Only"))
  )");
  ASSERT_EQ(Bundle(), "");
  for (std::string mode : {"editor", "device"}) {
    SCOPED_TRACE(mode);
    int rc = 0;
    std::string out = Run(mode, &rc);
    EXPECT_EQ(rc, 0) << out;
    EXPECT_NE(out.find("probe: game greeting, only in shared"), std::string::npos) << out;
  }
}

}  // namespace
