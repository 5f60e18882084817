// 1,000 stored player settings written through the host (one transaction
// per write, so each value is on disk when the call returns) against the
// same rows written by plain SQLite with a prepared statement, each in its
// own immediate transaction, in a database of the same schema. Both live
// in memory-backed files where the system has them (/dev/shm): on a shared
// disk each commit's flush is noise that hides the work measured here.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/utils/EngineUtils.h"
#include "platform/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWrites = 1000;

struct Rows {
  std::vector<std::string> keys, values;
  Rows() {
    for (int i = 0; i < kWrites; ++i) {
      keys.push_back("player.setting." + std::to_string(i % 250));  // rewrites too, as a game does
      values.push_back("{\"volume\":" + std::to_string(i) + ",\"lang\":\"en\"}");
    }
  }
};

const Rows& TheRows() {
  static Rows r;
  return r;
}

fs::path Folder() {
  std::error_code ec;
  fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
  fs::path p = base / ("quor-bench-settings-" + std::to_string(::getpid()));
  fs::create_directories(p);
  return p;
}

void settings_write_1k(benchmark::State& state) {
  const Rows& rows = TheRows();
  fs::path db = Folder() / "prefs.db";
  fs::remove(db);
  if (!platform::PlayerPrefs::Open(db)) {
    state.SkipWithError("cannot open the settings database");
    return;
  }
  for (auto _ : state)
    for (int i = 0; i < kWrites; ++i) Quor::Utils::EngineUtils::SetPlayerData(rows.keys[i], rows.values[i]);
  platform::PlayerPrefs::Close();
  fs::remove_all(db.parent_path());
  state.SetItemsProcessed(state.iterations() * kWrites);
}

void settings_write_1k_baseline(benchmark::State& state) {
  const Rows& rows = TheRows();
  fs::path path = Folder() / "plain.db";
  fs::remove(path);
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  sqlite3_exec(db,
               "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL)",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO prefs(key, kind, value) VALUES(?1, 3, ?2) "
                     "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                     -1, &st, nullptr);
  for (auto _ : state) {
    for (int i = 0; i < kWrites; ++i) {
      bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
      sqlite3_bind_text(st, 1, rows.keys[i].data(), static_cast<int>(rows.keys[i].size()), SQLITE_STATIC);
      sqlite3_bind_text(st, 2, rows.values[i].data(), static_cast<int>(rows.values[i].size()), SQLITE_STATIC);
      ok = ok && sqlite3_step(st) == SQLITE_DONE;
      sqlite3_reset(st);
      ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
      if (!ok) {
        state.SkipWithError(sqlite3_errmsg(db));
        break;
      }
    }
  }
  sqlite3_finalize(st);
  sqlite3_close_v2(db);
  fs::remove_all(path.parent_path());
  state.SetItemsProcessed(state.iterations() * kWrites);
}

BENCHMARK(settings_write_1k)->Unit(benchmark::kMillisecond);
BENCHMARK(settings_write_1k_baseline)->Unit(benchmark::kMillisecond);

}  // namespace
