// Start-up of the Lua game to "Bootstrap" with 200 modules read from
// bundles (manifest, two bundle opens, text assets through the cache, a new
// Lua environment with the host's loader) against liblua5.4 in the same
// process requiring the same 200 modules from loose files.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include <lua.hpp>
#include <unistd.h>

#include "BundleBuilder.h"
#include "core/EngineSetting.h"
#include "core/LuaModule.h"
#include "platform/AssetBundle.h"
#include "platform/DeviceProfile.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "resource/BundleConfig.h"
#include "resource/ResPathMgr.h"
#include "resource/ResourceManager.h"

namespace {

namespace fs = std::filesystem;
using Quor::Resource::ResourceManager;

constexpr int kModules = 200;

std::string ModuleSource(int i) {
  char name[16];
  std::snprintf(name, sizeof name, "mod%03d", i);
  std::string s = "-- module " + std::string(name) + "\nlocal M = { name = \"" + name + "\", value = " +
                  std::to_string(i) + " }\n";
  s += "local items = {}\nfor k = 1, 8 do items[k] = { id = k, label = M.name .. '_' .. k } end\nM.items = items\n";
  s += "function M.sum(t)\n  local n = 0\n  for _, v in ipairs(t) do n = n + v.id end\n  return n + M.value\nend\n";
  s += "function M.describe()\n  return string.format('%s has %d items', M.name, #M.items)\nend\nreturn M\n";
  return s;
}

void Write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

struct Fixture {
  fs::path root = fs::temp_directory_path() / ("quor-bench-startup-" + std::to_string(::getpid()));
  std::shared_ptr<EngineSetting> setting = std::make_shared<EngineSetting>();
  std::unique_ptr<platform::Runtime> runtime;

  Fixture() {
    fs::remove_all(root);
    const std::string boot =
        "local total = 0\nfor i = 1, " + std::to_string(kModules) +
        " do\n  local m = require(string.format('mods.mod%03d', i))\n  total = total + m.sum(m.items)\nend\n"
        "BOOT_TOTAL = total\n";
    for (const fs::path& lua : {root / "lua", root / "loose"}) {
      Write(lua / "Bootstrap.lua", boot);
      for (int i = 1; i <= kModules; ++i) {
        char rel[32];
        std::snprintf(rel, sizeof rel, "mods/mod%03d.lua", i);
        Write(lua / rel, ModuleSource(i));
      }
    }
    Write(root / "project/Assets/BundleResources/ConfigBundle/bundle.txt",
          R"([{"DirPath":"Assets/BundleResources/Luac","Strategy":1,"UsedMD5":true}])");
    Quor::Tools::BuildOptions o;
    o.project = root / "project";
    o.output = root / "package";
    o.luaRoots = {root / "lua"};
    if (!Quor::Tools::BuildBundles(o).ok) std::abort();
    Install();
    runtime = std::make_unique<platform::Runtime>();
    ResourceManager::InstallSources();
  }
  ~Fixture() {
    ResourceManager::DisposeAll();
    runtime.reset();
    platform::Debug::SetEnabled(true);
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  // Another case of this binary may have pointed the device elsewhere.
  void Install() {
    platform::DeviceProfile p;
    p.platform = platform::RuntimePlatform::LinuxEditor;
    p.persistentDataPath = (root / "persist").string();
    p.streamingAssetsPath = (root / "package").string();
    p.dataPath = (root / "project/Assets").string();
    platform::DeviceProfile::SetCurrent(p);
    setting->SetUsedAssetBundle(true);
    EngineSetting::SetLoader([s = setting] { return s; });
    platform::Debug::SetEnabled(false);  // the prefix offset logs a line per open
    ResPathMgr::Reinitialize();
    Quor::Resource::Bundle::BundleConfig::Reset();
  }
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

void HostStartup(benchmark::State& state) {
  auto& f = Shared();
  f.Install();
  auto lua = Quor::LuaModule::Inst();
  for (auto _ : state) {
    // A cold start: no bundle, asset or bundle rule is left from the last round.
    ResourceManager::DisposeAll();
    ResourceManager::PreloadManifest();
    lua->LaunchLua();
    f.runtime->Tick(0);  // the replaced environment is disposed at the end of the frame
  }
  if (lua->LuaEnv()->GetGlobal<int64_t>("BOOT_TOTAL") == 0) state.SkipWithError("Bootstrap did not run");
}

void PlainLuaStartup(benchmark::State& state, bool hostCollector) {
  auto& f = Shared();
  const std::string path = (f.root / "loose" / "?.lua").string();
  for (auto _ : state) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    if (hostCollector) {  // the Lua host's settings, clamped as its environment clamps them
      lua_gc(L, LUA_GCSETSTEPMUL, 1023);
      lua_gc(L, LUA_GCSETPAUSE, 100);
    }
    lua_getglobal(L, "package");
    lua_pushstring(L, path.c_str());
    lua_setfield(L, -2, "path");
    lua_pop(L, 1);
    if (luaL_dostring(L, "require 'Bootstrap'") != LUA_OK) {
      state.SkipWithError(lua_tostring(L, -1));
      lua_close(L);
      break;
    }
    lua_close(L);
  }
}

void startup_200_modules(benchmark::State& state) { HostStartup(state); }
void startup_200_modules_baseline(benchmark::State& state) { PlainLuaStartup(state, false); }

// The same start-up against a plain state that runs the host's collector
// settings, which dominate both: what is left is the bundle path's own cost.
void startup_200_modules_host_collector(benchmark::State& state) { HostStartup(state); }
void startup_200_modules_host_collector_baseline(benchmark::State& state) { PlainLuaStartup(state, true); }

BENCHMARK(startup_200_modules)->Unit(benchmark::kMillisecond);
BENCHMARK(startup_200_modules_baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(startup_200_modules_host_collector)->Unit(benchmark::kMillisecond);
BENCHMARK(startup_200_modules_host_collector_baseline)->Unit(benchmark::kMillisecond);

}  // namespace
