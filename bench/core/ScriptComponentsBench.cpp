// 5,000 scripted objects made from a template: each clone's LuaBehaviour
// builds its view table, runs its module's factory and the instance's Awake
// at its first frame. The baseline is what a script author writes instead:
// the same clones of the same template (its behaviour given no script, so
// the objects, components and frame are the same), then a plain Lua loop
// that reads each clone's bound objects, builds the same view and argument
// tables and calls the same factory, in the same environment. Both leave
// destroying their clones out of the timing; collecting the destroyed
// clones' proxies and tables falls in it on both sides. The environment
// runs Lua's own collector settings: with the host's (a new cycle as soon
// as one ends) both sides spend their time collecting, which the
// "_host_collector" figures show elsewhere.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/LuaBehaviour.h"
#include "core/LuaModule.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/SceneDocument.h"
#include "platform/lua/LuaBind.h"
#include "platform/lua/LuaEnv.h"

namespace {

constexpr int kObjects = 5000;

constexpr const char* kItemModule = R"(
local Item = {}
Item.__index = Item
function Item:Awake()
  self.hp = 100 * self.args.speed
  self.title = self.view.title
  self.slots = {}
end
return function(view, args)
  local o = setmetatable({view = view, args = args}, Item)
  o:Awake()
  return o
end
)";

struct Host {
  platform::Runtime rt;
  std::map<std::string, std::string> modules{{"Luac/Bootstrap", "-- nothing to start"}, {"Luac/bench/item", kItemModule}};
  std::shared_ptr<platform::lua::LuaEnv> env;
  std::shared_ptr<platform::GameObject> panel;

  Host() {
    Quor::LuaModule::SetDeviceLoader([this](const std::string& path) -> std::optional<std::string> {
      auto it = modules.find(path);
      if (it == modules.end()) return std::nullopt;
      return it->second;
    });
    Quor::LuaModule::Inst()->LaunchLua();
    env = Quor::LuaModule::Inst()->LuaEnv();
    env->SetGCPause(200);  // Lua 5.4's defaults
    env->SetGCStepMultiplier(100);
    panel = platform::SceneDocument::BuildObject(nlohmann::json::parse(R"({
      "name": "Item",
      "children": [{"name": "Title"}],
      "components": [{"type": "Oskrel.LuaBehaviour", "fields": {
        "Script": "bench.item", "Args": "{speed = 5}",
        "ComponentBindList": [{"Component": {"ref": "Item/Title", "component": "Engine.Transform"},
                               "Type": "Engine.Transform", "Name": "title"}]}}]})"));
    panel->SetActive(false);  // the template itself never starts
  }
  ~Host() {
    DestroyImmediate(panel);
    Quor::LuaModule::SetDeviceLoader({});
  }
};

// Each case has a host of its own: a shared one would outlive the case and
// keep its runtime, which the later benchmarks of this binary make for
// themselves. Each starts with nothing left of the other's clones.
void script_components_5k(benchmark::State& state) {
  Host h;
  std::vector<std::shared_ptr<platform::GameObject>> made;
  made.reserve(kObjects);
  for (auto _ : state) {
    for (int i = 0; i < kObjects; ++i) {
      made.push_back(platform::Instantiate(h.panel));
      made.back()->SetActive(true);
    }
    h.rt.Tick(1.0f / 60);  // each clone's first frame: Start makes its script instance
    state.PauseTiming();
    if (made.back()->GetComponent<Oskrel::LuaBehaviour>()->ScriptInstance().IsNull())
      state.SkipWithError("no script instance");
    for (auto& go : made) DestroyImmediate(go);
    made.clear();
    h.rt.Tick(1.0f / 60);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}

void script_components_5k_baseline(benchmark::State& state) {
  Host h;
  auto plain = platform::Instantiate(h.panel);  // inactive, as the template
  plain->GetComponent<Oskrel::LuaBehaviour>()->Script.clear();
  h.env->DoString(R"(
    local factory = require "bench.item"
    function bench_make(objects)
      local made = {}
      for i = 1, #objects do
        local go = objects[i]
        local transform = go.transform
        local view = {title = transform:Find("Title"), gameObject = go, transform = transform,
                      behaviour = go:GetComponent("Oskrel.LuaBehaviour")}
        made[i] = factory(view, {speed = 5})
      end
      return made
    end
  )");
  auto make = h.env->GetGlobal<platform::lua::LuaFunction>("bench_make");
  std::vector<std::shared_ptr<platform::GameObject>> made;
  made.reserve(kObjects);
  platform::lua::LuaTable instances;
  for (auto _ : state) {
    for (int i = 0; i < kObjects; ++i) {
      made.push_back(platform::Instantiate(plain));
      made.back()->SetActive(true);
    }
    h.rt.Tick(1.0f / 60);  // the same frame: the behaviours start with nothing to run
    instances = make.Invoke<platform::lua::LuaTable>(made);  // kept, as the components keep theirs
    state.PauseTiming();
    if (instances.Length() != static_cast<size_t>(kObjects)) state.SkipWithError("no script instances");
    instances.Dispose();
    for (auto& go : made) DestroyImmediate(go);
    made.clear();
    h.rt.Tick(1.0f / 60);
    state.ResumeTiming();
  }
  DestroyImmediate(plain);
  state.SetItemsProcessed(state.iterations() * kObjects);
}

BENCHMARK(script_components_5k)->Unit(benchmark::kMillisecond);
BENCHMARK(script_components_5k_baseline)->Unit(benchmark::kMillisecond);

}  // namespace
