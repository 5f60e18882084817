// 100,000 Localization.Get calls from Lua, half with format arguments,
// against a plain Lua state looking the same texts up in a table and
// formatting with string.format. The "_host_collector" pair runs ours on an
// environment with the host's collector settings and 1 MiB of live Lua data,
// against the plain loop with the same live data and Lua's own settings: the
// share of the collector settings in this path (reported, no goal).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <lua.hpp>

#include "BundleBuilder.h"
#include "core/EngineSetting.h"
#include "locale/Localization.h"
#include "platform/DeviceProfile.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/lua/LuaBind.h"
#include "platform/lua/LuaEnv.h"
#include "resource/BundleMgr.h"
#include "resource/ResPathMgr.h"

namespace {

namespace fs = std::filesystem;
using Oskrel::Locale::Localization;

constexpr int kKeys = 500;

// Texts with and without placeholders; the format texts take a name and a count.
std::string PlainText(int i) { return "Quest " + std::to_string(i) + " is complete, return to the captain"; }
std::string FormatText(int i, bool composite) {
  return std::string("Welcome back ") + (composite ? "{0}" : "%s") + ", reward " + std::to_string(i) +
         " holds " + (composite ? "{1}" : "%d") + " gems";
}

void Write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

struct Fixture {
  fs::path root = fs::temp_directory_path() / ("quor-bench-locale-" + std::to_string(::getpid()));
  std::shared_ptr<EngineSetting> setting = std::make_shared<EngineSetting>();
  std::unique_ptr<platform::Runtime> runtime;

  Fixture() {
    fs::remove_all(root);
    std::string json = "{";
    for (int i = 0; i < kKeys; ++i)
      json += "\"text_" + std::to_string(i) + "\":\"" + PlainText(i) + "\",\"fmt_" + std::to_string(i) + "\":\"" +
              FormatText(i, true) + "\",";
    json.back() = '}';
    Write(root / "project/Assets/BundleResources/ConfigBundle/bundle.txt",
          R"([{"DirPath":"Assets/BundleResources/i18n","Strategy":2,"UsedMD5":true}])");
    Write(root / "project/Assets/BundleResources/i18n/en.json", json);
    Quor::Tools::BuildOptions o;
    o.project = root / "project";
    o.output = root / "package";
    if (!Quor::Tools::BuildBundles(o).ok) std::abort();
    platform::DeviceProfile p;
    p.platform = platform::RuntimePlatform::LinuxEditor;
    p.persistentDataPath = (root / "persist").string();
    p.streamingAssetsPath = (root / "package").string();
    p.dataPath = (root / "project/Assets").string();
    platform::DeviceProfile::SetCurrent(p);
    setting->SetUsedAssetBundle(true);
    EngineSetting::SetLoader([s = setting] { return s; });
    platform::Debug::SetEnabled(false);  // the prefix offset logs a line per open
    runtime = std::make_unique<platform::Runtime>();
    ResPathMgr::Reinitialize();
    Quor::Resource::Bundle::BundleMgr::Init();
    Localization::SetLocaleCode("en");
    if (!Localization::Ready()) std::abort();
  }
  ~Fixture() {
    Localization::ResetForTests();
    Quor::Resource::Bundle::BundleMgr::Reset();
    runtime.reset();
    platform::Debug::SetEnabled(true);
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

// 1 MiB of live tables and strings, as a running game holds.
constexpr const char* kLiveData = R"(
  live = {}
  for i = 1, 6000 do live[i] = {id = i, name = "entity_" .. i, pos = {x = i, y = -i}} end
)";

// get(key) and fmt(key, name, n) stand for the two calls; the loop is the same on both sides.
constexpr const char* kLoop = R"(
  local get, fmt, keys = ...
  local text, formatted = keys.text, keys.fmt
  return function()
    local n = 0
    for i = 1, 50000 do
      local k = i % #text + 1
      n = n + #get(text[k]) + #fmt(formatted[k], "Ann", i)
    end
    return n
  end
)";

constexpr const char* kKeyTables = R"(
  local n = ...
  local keys = {text = {}, fmt = {}}
  for i = 0, n - 1 do keys.text[i + 1] = "text_" .. i; keys.fmt[i + 1] = "fmt_" .. i end
  return keys
)";

void Time(benchmark::State& state, lua_State* L) {  // the loop function on top
  int fn = lua_gettop(L);
  for (auto _ : state) {
    lua_pushvalue(L, fn);
    if (lua_pcall(L, 0, 1, 0) != LUA_OK) {
      state.SkipWithError(lua_tostring(L, -1));
      break;
    }
    benchmark::DoNotOptimize(lua_tointeger(L, -1));
    lua_pop(L, 1);
  }
  lua_settop(L, fn - 1);
  state.SetItemsProcessed(state.iterations() * 100000);
}

void Ours(benchmark::State& state, bool hostCollector) {
  Shared();
  platform::lua::LuaEnv env;
  if (hostCollector) {
    env.SetGCStepMultiplier(10000);
    env.SetGCPause(100);
    env.DoString(kLiveData);
  }
  auto keys = env.LoadString(kKeyTables).Call(kKeys);
  auto make = env.DoString(R"(
    local L = CS.Oskrel.Locale.Localization
    local Get = L.Get
    return function(k) return Get(k) end, function(k, a, b) return Get(k, a, b) end
  )");
  lua_State* L = env.State();
  luaL_loadstring(L, kLoop);
  platform::lua::PushValue(L, make[0]);
  platform::lua::PushValue(L, make[1]);
  platform::lua::PushValue(L, keys[0]);
  if (lua_pcall(L, 3, 1, 0) != LUA_OK) {
    state.SkipWithError(lua_tostring(L, -1));
    return;
  }
  Time(state, L);
}

void Plain(benchmark::State& state, bool liveData) {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  if (liveData) luaL_dostring(L, kLiveData);
  // The same texts in a table, the format texts in string.format's form.
  lua_newtable(L);
  for (int i = 0; i < kKeys; ++i) {
    lua_pushstring(L, PlainText(i).c_str());
    lua_setfield(L, -2, ("text_" + std::to_string(i)).c_str());
    lua_pushstring(L, FormatText(i, false).c_str());
    lua_setfield(L, -2, ("fmt_" + std::to_string(i)).c_str());
  }
  lua_setglobal(L, "texts");
  luaL_loadstring(L, kLoop);
  luaL_dostring(L, "local format = string.format return function(k) return texts[k] end, "
                   "function(k, a, b) return format(texts[k], a, b) end");
  luaL_loadstring(L, kKeyTables);
  lua_pushinteger(L, kKeys);
  lua_call(L, 1, 1);
  if (lua_pcall(L, 3, 1, 0) != LUA_OK) {
    state.SkipWithError(lua_tostring(L, -1));
    lua_close(L);
    return;
  }
  Time(state, L);
  lua_close(L);
}

void localization_get_100k(benchmark::State& state) { Ours(state, false); }
void localization_get_100k_baseline(benchmark::State& state) { Plain(state, false); }
void localization_get_100k_host_collector(benchmark::State& state) { Ours(state, true); }
void localization_get_100k_host_collector_baseline(benchmark::State& state) { Plain(state, true); }

BENCHMARK(localization_get_100k)->Unit(benchmark::kMillisecond);
BENCHMARK(localization_get_100k_baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(localization_get_100k_host_collector)->Unit(benchmark::kMillisecond);
BENCHMARK(localization_get_100k_host_collector_baseline)->Unit(benchmark::kMillisecond);

}  // namespace
