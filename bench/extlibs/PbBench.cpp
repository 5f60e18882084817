// "pb" against protoc's generated code for the same message of about 1 KB.
#include <fstream>
#include <sstream>
#include <string>

#include "BenchLua.h"
#include "game.pb.h"

namespace {

using extlibs::bench::BenchLua;

std::string ReadAll(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

BenchLua* Prepare(BenchLua* l) {
  std::string desc = ReadAll(QUOR_BENCH_PB_DESC);
    lua_pushlstring(l->L, desc.data(), desc.size());
    lua_setglobal(l->L, "descriptors");
    l->Run(R"lua(
      pb = require "pb"
      assert(pb.load(descriptors))
      local items = {}
      for i = 1, 40 do items[i] = {id = i, name = "item" .. i, count = i * 3} end
      local stats = {}
      for i = 1, 8 do stats["stat" .. i] = i * 11 end
      player = {
        id = 9007199254740993, name = "Ærin 勇者", guid = -1, level = 42, stamp = 1234567890123,
        score = 98765.5, speed = 1.5, online = true, avatar = string.rep("\1", 64),
        rank = "RANK_GOLD", items = items, scores = {10, 20, 30, 40, 50, 60, 70, 80},
        stats = stats, weapon = {id = 7, name = "axe", count = 1}, email = "hero@example.org",
        history = {"RANK_SILVER", "RANK_GOLD"}, pos = {x = 0.5, y = -2.0},
      }
      player_bytes = pb.encode("quor.test.Player", player)
      assert(#player_bytes > 800 and #player_bytes < 1300, #player_bytes)
      function pb_encode_player() pb.encode("quor.test.Player", player) end
      function pb_decode_player() pb.decode("quor.test.Player", player_bytes) end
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

std::string PlayerBytes() {
  lua_State* L = Lua().L;
  lua_getglobal(L, "player_bytes");
  size_t n = 0;
  const char* s = lua_tolstring(L, -1, &n);
  std::string bytes(s, n);
  lua_pop(L, 1);
  return bytes;
}

void pb_encode(benchmark::State& s) { Lua().Time(s, "pb_encode_player"); }
void pb_decode(benchmark::State& s) { Lua().Time(s, "pb_decode_player"); }

void pb_encode_baseline(benchmark::State& s) {
  quor::test::Player p;
  if (!p.ParseFromString(PlayerBytes())) s.SkipWithError("generated code cannot parse");
  std::string out;
  for (auto _ : s) {
    out.clear();
    p.SerializeToString(&out);
    benchmark::DoNotOptimize(out);
  }
}

void pb_decode_baseline(benchmark::State& s) {
  std::string bytes = PlayerBytes();
  for (auto _ : s) {
    quor::test::Player p;
    p.ParseFromString(bytes);
    benchmark::DoNotOptimize(p);
  }
}

// Reported, no goal: what the host's collector settings cost these paths.
void pb_encode_host_collector(benchmark::State& s) { HostLua().Time(s, "pb_encode_player"); }
void pb_decode_host_collector(benchmark::State& s) { HostLua().Time(s, "pb_decode_player"); }
void pb_encode_host_collector_baseline(benchmark::State& s) { LiveLua().Time(s, "pb_encode_player"); }
void pb_decode_host_collector_baseline(benchmark::State& s) { LiveLua().Time(s, "pb_decode_player"); }

BENCHMARK(pb_encode);
BENCHMARK(pb_encode_baseline);
BENCHMARK(pb_decode);
BENCHMARK(pb_decode_baseline);
BENCHMARK(pb_encode_host_collector);
BENCHMARK(pb_encode_host_collector_baseline);
BENCHMARK(pb_decode_host_collector);
BENCHMARK(pb_decode_host_collector_baseline);

}  // namespace
