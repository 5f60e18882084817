// "rapidjson" against lua-cjson on the same documents: a game configuration
// of about 200 KB and a server message of about 2 KB.
#include "BenchLua.h"

namespace {

using extlibs::bench::BenchLua;

BenchLua* Prepare(BenchLua* l) {
    l->Run(R"lua(
      rapidjson = require "rapidjson"
      cjson = require "cjson"
      local items = {}
      for i = 1, 660 do
        items[i] = {
          id = 100000 + i, key = "item_" .. i, title = "道具 " .. i, quality = i % 5,
          price = i * 1.25, stackable = i % 2 == 0, tags = {"equip", "rare", "set" .. i % 9},
          attrs = {atk = i * 3, def = i * 2, hp = i * 10, crit = 0.05 * (i % 7)},
          drops = {{id = i, rate = 0.1}, {id = i + 1, rate = 0.25}},
          desc = "Forged in the northern mines; grants its bearer a steady hand " .. i,
        }
      end
      config_text = cjson.encode({version = 3, build = "2026.12.1", items = items})
      local players = {}
      for i = 1, 14 do
        players[i] = {uid = 9007199254740993 + i, name = "player" .. i, level = 30 + i,
                      guild = "Northern Lights", score = 1234.5 * i, win = i % 2 == 0,
                      heroes = {101, 102, 103 + i, 204, 305}}
      end
      message_text = cjson.encode({cmd = "battle_result", seq = 88123, ok = true,
                                   players = players, rewards = {{id = 1, n = 200}, {id = 7, n = 3}},
                                   notice = "Season rewards are on their way to your mailbox"})
      config_table = cjson.decode(config_text)
      message_table = cjson.decode(message_text)
      assert(#config_text > 190000 and #config_text < 230000, #config_text)
      assert(#message_text > 1500 and #message_text < 2600, #message_text)
      assert(rapidjson.decode(config_text).items[660].id == 100660)

      function rj_decode_config() rapidjson.decode(config_text) end
      function cj_decode_config() cjson.decode(config_text) end
      function rj_decode_message() rapidjson.decode(message_text) end
      function cj_decode_message() cjson.decode(message_text) end
      function rj_encode_config() rapidjson.encode(config_table) end
      function cj_encode_config() cjson.encode(config_table) end
      function rj_encode_message() rapidjson.encode(message_table) end
      function cj_encode_message() cjson.encode(message_table) end
    )lua");
    return l;
}

BenchLua& Lua() {
  static BenchLua* lua = Prepare(new BenchLua);
  return *lua;
}

// The same with 1 MiB of live data, on the host's collector settings and on
// Lua's own.
BenchLua& HostLua() {
  static BenchLua* lua = Prepare(new BenchLua(true, true));
  return *lua;
}

BenchLua& LiveLua() {
  static BenchLua* lua = Prepare(new BenchLua(true, false));
  return *lua;
}

void rapidjson_decode(benchmark::State& s) { Lua().Time(s, "rj_decode_config"); }
void rapidjson_decode_baseline(benchmark::State& s) { Lua().Time(s, "cj_decode_config"); }
void rapidjson_decode_small(benchmark::State& s) { Lua().Time(s, "rj_decode_message"); }
void rapidjson_decode_small_baseline(benchmark::State& s) { Lua().Time(s, "cj_decode_message"); }
void rapidjson_encode(benchmark::State& s) { Lua().Time(s, "rj_encode_config"); }
void rapidjson_encode_baseline(benchmark::State& s) { Lua().Time(s, "cj_encode_config"); }
void rapidjson_encode_small(benchmark::State& s) { Lua().Time(s, "rj_encode_message"); }
void rapidjson_encode_small_baseline(benchmark::State& s) { Lua().Time(s, "cj_encode_message"); }

// Reported, no goal: what the host's collector settings cost these paths.
void rapidjson_decode_host_collector(benchmark::State& s) { HostLua().Time(s, "rj_decode_config"); }
void rapidjson_decode_host_collector_baseline(benchmark::State& s) { LiveLua().Time(s, "rj_decode_config"); }
void rapidjson_decode_small_host_collector(benchmark::State& s) { HostLua().Time(s, "rj_decode_message"); }
void rapidjson_decode_small_host_collector_baseline(benchmark::State& s) { LiveLua().Time(s, "rj_decode_message"); }
void rapidjson_encode_host_collector(benchmark::State& s) { HostLua().Time(s, "rj_encode_config"); }
void rapidjson_encode_host_collector_baseline(benchmark::State& s) { LiveLua().Time(s, "rj_encode_config"); }
void rapidjson_encode_small_host_collector(benchmark::State& s) { HostLua().Time(s, "rj_encode_message"); }
void rapidjson_encode_small_host_collector_baseline(benchmark::State& s) { LiveLua().Time(s, "rj_encode_message"); }

BENCHMARK(rapidjson_decode);
BENCHMARK(rapidjson_decode_baseline);
BENCHMARK(rapidjson_decode_small);
BENCHMARK(rapidjson_decode_small_baseline);
BENCHMARK(rapidjson_encode);
BENCHMARK(rapidjson_encode_baseline);
BENCHMARK(rapidjson_encode_small);
BENCHMARK(rapidjson_encode_small_baseline);
BENCHMARK(rapidjson_decode_host_collector);
BENCHMARK(rapidjson_decode_host_collector_baseline);
BENCHMARK(rapidjson_decode_small_host_collector);
BENCHMARK(rapidjson_decode_small_host_collector_baseline);
BENCHMARK(rapidjson_encode_host_collector);
BENCHMARK(rapidjson_encode_host_collector_baseline);
BENCHMARK(rapidjson_encode_small_host_collector);
BENCHMARK(rapidjson_encode_small_host_collector_baseline);

}  // namespace
