// JsonEx turning a 200 KB server document into its dictionary from Lua, as
// the scripts call it, against the JSON library parsing the same text
// straight into the same C++ dictionary.
#include <benchmark/benchmark.h>

#include <string>

#include "core/utils/JsonEx.h"
#include "platform/lua/LuaBind.h"
#include "platform/lua/LuaEnv.h"

namespace {

// A server's player roster: one member per player id.
std::string Document() {
  std::string s = "{";
  for (int i = 0; i < 1350; ++i) {
    std::string id = std::to_string(100000 + i);
    s += "\"" + id + "\":{\"uid\":" + id + ",\"name\":\"player_" + id + "\",\"level\":" + std::to_string(i % 90) +
         ",\"guild\":\"Northern Lights\",\"online\":" + (i % 2 ? "true" : "false") +
         ",\"score\":" + std::to_string(i * 12.5) + ",\"heroes\":[101,102,103,204,305]},";
  }
  s.back() = '}';
  return s;
}

const std::string& Text() {
  static const std::string text = Document();
  return text;
}

void jsonex_dict_200kb(benchmark::State& state) {
  platform::lua::LuaEnv env;
  env.SetGlobal("text", Text());
  env.DoString(R"(
    local Deserialize, text = CS.JsonEx.DeserializeToDict, text
    function run_dict() return Deserialize(text, "System.Object") end
  )");
  auto run = env.GetGlobal<platform::lua::LuaFunction>("run_dict");
  for (auto _ : state) {
    auto out = run.Call();
    if (out.empty() || out[0].IsNil()) {
      state.SkipWithError("no dictionary");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Text().size()));
}

void jsonex_dict_200kb_baseline(benchmark::State& state) {
  for (auto _ : state) {
    // A parsed object's members are already such an ordered dictionary.
    auto doc = JsonEx::Value::parse(Text());
    JsonEx::Value::object_t out = std::move(doc.get_ref<JsonEx::Value::object_t&>());
    benchmark::DoNotOptimize(out.size());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Text().size()));
}

BENCHMARK(jsonex_dict_200kb)->Unit(benchmark::kMillisecond);
BENCHMARK(jsonex_dict_200kb_baseline)->Unit(benchmark::kMillisecond);

}  // namespace
