#include "platform/PlayerPrefs.h"

#include <mutex>
#include <system_error>

#include <sqlite3.h>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/NumberFormat.h"

namespace platform {

namespace {

struct Store {
  std::mutex mu;
  sqlite3* db = nullptr;
  std::filesystem::path path;  // empty in memory
  bool warnedImplicit = false;
};

Store& S() {
  static Store* s = new Store();  // outlives static destructors that may still log settings
  return *s;
}

class Stmt {
 public:
  Stmt(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &st_, nullptr); }
  ~Stmt() { sqlite3_finalize(st_); }
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;
  bool ok() const { return rc_ == SQLITE_OK; }
  int rc() const { return rc_; }
  sqlite3_stmt* get() { return st_; }
  void Bind(int i, std::string_view s) {
    sqlite3_bind_text(st_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
  void Bind(int i, long long v) { sqlite3_bind_int64(st_, i, v); }
  void Bind(int i, double v) { sqlite3_bind_double(st_, i, v); }
  int Step() { return rc_ = sqlite3_step(st_); }
  std::string Text(int col) {
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, col));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(st_, col))) : std::string();
  }

 private:
  sqlite3_stmt* st_ = nullptr;
  int rc_;
};

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL)";

void CloseLocked(Store& s) {
  if (s.db) sqlite3_close_v2(s.db);
  s.db = nullptr;
  s.path.clear();
}

bool IsCorruption(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_ERROR ||
         primary == SQLITE_FORMAT;
}

// Opens and checks a database: SQLITE_OK, or the failing code with `why`.
int TryOpen(const std::filesystem::path& path, sqlite3** out, std::string& why) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](int code) {
    why = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    sqlite3_close_v2(db);
    return code;
  };
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_busy_timeout(db, 2000);
  {
    Stmt check(db, "PRAGMA quick_check");
    if (!check.ok()) return fail(check.rc());
    int step = check.Step();
    if (step != SQLITE_ROW) return fail(step == SQLITE_DONE ? SQLITE_CORRUPT : step);
    std::string verdict = check.Text(0);
    if (verdict != "ok") {
      why = "integrity check: " + verdict;
      sqlite3_close_v2(db);
      return SQLITE_CORRUPT;
    }
  }
  rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  {
    // A table of that name with other columns is not ours to reuse.
    Stmt probe(db, "SELECT key, kind, value FROM prefs LIMIT 0");
    if (!probe.ok()) return fail(probe.rc());
  }
  *out = db;
  return SQLITE_OK;
}

std::filesystem::path KeepAside(const std::filesystem::path& path) {
  std::error_code ec;
  for (int n = 1;; ++n) {
    std::filesystem::path aside = path;
    aside += ".corrupt-" + std::to_string(n);
    if (std::filesystem::exists(aside, ec)) continue;
    std::filesystem::rename(path, aside, ec);
    if (ec) return {};
    for (const char* companion : {"-journal", "-wal", "-shm"}) {
      std::filesystem::path from = path, to = aside;
      from += companion;
      to += companion;
      std::error_code cec;
      if (std::filesystem::exists(from, cec)) std::filesystem::rename(from, to, cec);
    }
    return aside;
  }
}

void OpenMemoryLocked(Store& s) {
  CloseLocked(s);
  sqlite3_open(":memory:", &s.db);
  sqlite3_exec(s.db, kSchema, nullptr, nullptr, nullptr);
}

// The store cannot persist (a database that cannot be opened or written):
// the values it holds move to memory and are served from there for the rest
// of the run, so nothing read back later is lost.
void KeepInMemoryLocked(Store& s) {
  sqlite3* mem = nullptr;
  sqlite3_open(":memory:", &mem);
  if (s.db) {
    if (sqlite3_backup* b = sqlite3_backup_init(mem, "main", s.db, "main")) {
      sqlite3_backup_step(b, -1);
      sqlite3_backup_finish(b);
    }
  }
  sqlite3_exec(mem, kSchema, nullptr, nullptr, nullptr);
  CloseLocked(s);
  s.db = mem;
}

sqlite3* Db(Store& s) {
  if (!s.db) {
    if (!s.warnedImplicit) {
      Debug::LogWarning("PlayerPrefs: no database opened; settings are kept in memory only");
      s.warnedImplicit = true;
    }
    OpenMemoryLocked(s);
  }
  return s.db;
}

void LogDbError(sqlite3* db, std::string_view what, std::string_view key) {
  Debug::LogError("PlayerPrefs." + std::string(what) + " failed for key \"" + std::string(key) +
                  "\": " + sqlite3_errmsg(db));
}

// Runs one write statement inside its own transaction.
template <class BindFn>
bool WriteLocked(sqlite3* db, const char* sql, BindFn& bind) {
  if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
  Stmt st(db, sql);
  bool ok = st.ok();
  if (ok) {
    bind(st);
    ok = st.Step() == SQLITE_DONE;
  }
  if (ok) ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!ok) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return ok;
}

// False (logged) when the write did not reach the database file; the value
// is then held in memory with every other one (see KeepInMemoryLocked).
template <class BindFn>
bool Write(std::string_view what, std::string_view key, const char* sql, BindFn bind) {
  Store& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  sqlite3* db = Db(s);
  if (WriteLocked(db, sql, bind)) return true;
  LogDbError(db, what, key);
  if (s.path.empty()) return false;
  Debug::LogError("PlayerPrefs: cannot write to " + s.path.string() + "; settings are kept in memory only");
  KeepInMemoryLocked(s);
  WriteLocked(s.db, sql, bind);
  return false;
}

constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// Reads the row of key when it has the wanted kind.
template <class ReadFn>
bool Read(std::string_view key, PlayerPrefs::Kind kind, ReadFn read) {
  Store& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  sqlite3* db = Db(s);
  Stmt st(db, "SELECT kind, value FROM prefs WHERE key = ?1");
  if (!st.ok()) {
    LogDbError(db, "Get", key);
    return false;
  }
  st.Bind(1, key);
  int rc = st.Step();
  if (rc == SQLITE_DONE) return false;
  if (rc != SQLITE_ROW) {
    LogDbError(db, "Get", key);
    return false;
  }
  if (sqlite3_column_int(st.get(), 0) != static_cast<int>(kind)) return false;
  read(st);
  return true;
}

}  // namespace

bool PlayerPrefs::Open(const std::filesystem::path& databasePath) {
  Store& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  // The previous store stays open until the new one is usable: a failure
  // keeps its values.
  Files::EnsureParentDirectory(databasePath);
  std::string why;
  sqlite3* db = nullptr;
  int rc = TryOpen(databasePath, &db, why);
  if (rc != SQLITE_OK && IsCorruption(rc)) {
    auto aside = KeepAside(databasePath);
    if (aside.empty()) {
      Debug::LogError("PlayerPrefs: database " + databasePath.string() + " is unreadable (" + why +
                      ") and could not be kept aside; settings are kept in memory only");
      KeepInMemoryLocked(s);
      return false;
    }
    Debug::LogError("PlayerPrefs: database " + databasePath.string() + " is corrupt (" + why +
                    "); kept aside as " + aside.string() + ", starting with empty settings");
    rc = TryOpen(databasePath, &db, why);
  }
  if (rc != SQLITE_OK) {
    Debug::LogError("PlayerPrefs: cannot open " + databasePath.string() + " (" + why +
                    "); settings are kept in memory only");
    KeepInMemoryLocked(s);
    return false;
  }
  CloseLocked(s);
  s.db = db;
  s.path = databasePath;
  return true;
}

void PlayerPrefs::OpenInMemory() {
  Store& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  OpenMemoryLocked(s);
}

void PlayerPrefs::Close() {
  Store& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  CloseLocked(s);
}

std::filesystem::path PlayerPrefs::DatabasePath() {
  Store& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  return s.path;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  std::string out(defaultValue);
  Read(key, Kind::String, [&](Stmt& st) { out = st.Text(1); });
  return out;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  int out = defaultValue;
  Read(key, Kind::Int, [&](Stmt& st) { out = sqlite3_column_int(st.get(), 1); });
  return out;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  float out = defaultValue;
  Read(key, Kind::Float, [&](Stmt& st) { out = static_cast<float>(sqlite3_column_double(st.get(), 1)); });
  return out;
}

bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  return Write("SetString", key, kUpsert, [&](Stmt& st) {
    st.Bind(1, key);
    st.Bind(2, static_cast<long long>(Kind::String));
    st.Bind(3, value);
  });
}

bool PlayerPrefs::SetInt(std::string_view key, int value) {
  return Write("SetInt", key, kUpsert, [&](Stmt& st) {
    st.Bind(1, key);
    st.Bind(2, static_cast<long long>(Kind::Int));
    st.Bind(3, static_cast<long long>(value));
  });
}

bool PlayerPrefs::SetFloat(std::string_view key, float value) {
  return Write("SetFloat", key, kUpsert, [&](Stmt& st) {
    st.Bind(1, key);
    st.Bind(2, static_cast<long long>(Kind::Float));
    st.Bind(3, static_cast<double>(value));
  });
}

bool PlayerPrefs::HasKey(std::string_view key) {
  Store& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  Stmt st(Db(s), "SELECT 1 FROM prefs WHERE key = ?1");
  if (!st.ok()) return false;
  st.Bind(1, key);
  return st.Step() == SQLITE_ROW;
}

bool PlayerPrefs::DeleteKey(std::string_view key) {
  return Write("DeleteKey", key, "DELETE FROM prefs WHERE key = ?1", [&](Stmt& st) { st.Bind(1, key); });
}

bool PlayerPrefs::DeleteAll() {
  return Write("DeleteAll", "", "DELETE FROM prefs", [](Stmt&) {});
}

bool PlayerPrefs::Save() {
  Store& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  sqlite3* db = Db(s);
  // Every write committed already; nothing is pending unless a transaction leaked.
  if (!sqlite3_get_autocommit(db)) {
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
      LogDbError(db, "Save", "");
      return false;
    }
  }
  return true;
}

std::vector<PlayerPrefs::Row> PlayerPrefs::Rows() {
  Store& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  std::vector<Row> rows;
  Stmt st(Db(s), "SELECT key, kind, value FROM prefs ORDER BY key");
  if (!st.ok()) return rows;
  while (st.Step() == SQLITE_ROW) {
    Row r{st.Text(0), static_cast<Kind>(sqlite3_column_int(st.get(), 1)), {}};
    if (r.kind == Kind::Float)
      r.value = NumberFormat::Shortest(static_cast<float>(sqlite3_column_double(st.get(), 2)));
    else
      r.value = st.Text(2);
    rows.push_back(std::move(r));
  }
  return rows;
}

}  // namespace platform
