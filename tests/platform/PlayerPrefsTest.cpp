#include "platform/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <limits>

#include "platform/Files.h"
#include "platform/Log.h"
#include "support/TempFolder.h"

using namespace platform;
using platform::testing::TempFolder;

namespace {

class PlayerPrefsTest : public ::testing::Test {
 protected:
  void TearDown() override { PlayerPrefs::Close(); }
  TempFolder dir;
};

// Reads a value through a separate SQLite connection, as another process would.
std::string ReadDirect(const fs::path& db, const std::string& key) {
  sqlite3* h = nullptr;
  sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(h, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr);
  sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  std::string out = "<none>";
  if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  sqlite3_finalize(st);
  sqlite3_close(h);
  return out;
}

}  // namespace

TEST_F(PlayerPrefsTest, KindsDefaultsAndDeletesInMemory) {
  PlayerPrefs::OpenInMemory();
  EXPECT_EQ(PlayerPrefs::GetString("openid"), "");
  EXPECT_EQ(PlayerPrefs::GetString("openid", "none"), "none");
  EXPECT_EQ(PlayerPrefs::GetInt("MusicVolMute", 7), 7);
  EXPECT_FALSE(PlayerPrefs::HasKey("openid"));

  ASSERT_TRUE(PlayerPrefs::SetString("PlayerLanguage", "zh"));
  ASSERT_TRUE(PlayerPrefs::SetInt("MusicVolMute", 1));
  ASSERT_TRUE(PlayerPrefs::SetFloat("vol", 0.1f));
  EXPECT_EQ(PlayerPrefs::GetString("PlayerLanguage"), "zh");
  EXPECT_EQ(PlayerPrefs::GetInt("MusicVolMute"), 1);
  EXPECT_EQ(PlayerPrefs::GetFloat("vol"), 0.1f);

  // A key read as another kind gives the default; a write of another kind replaces the row.
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerLanguage", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("MusicVolMute", "d"), "d");
  ASSERT_TRUE(PlayerPrefs::SetInt("PlayerLanguage", 5));
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerLanguage"), 5);
  EXPECT_EQ(PlayerPrefs::Rows().size(), 3u);

  ASSERT_TRUE(PlayerPrefs::DeleteKey("vol"));
  EXPECT_FALSE(PlayerPrefs::HasKey("vol"));
  EXPECT_TRUE(PlayerPrefs::DeleteKey("vol"));  // deleting a missing key is fine
  ASSERT_TRUE(PlayerPrefs::DeleteAll());
  EXPECT_TRUE(PlayerPrefs::Rows().empty());
}

TEST_F(PlayerPrefsTest, AwkwardKeysAndValuesRoundTripExactly) {
  PlayerPrefs::OpenInMemory();
  const std::string nul("a\0b", 3);
  ASSERT_TRUE(PlayerPrefs::SetString("'; DROP TABLE prefs; --", "x"));
  ASSERT_TRUE(PlayerPrefs::SetString("中文键", "完成，【值】"));
  ASSERT_TRUE(PlayerPrefs::SetString(nul, nul));
  ASSERT_TRUE(PlayerPrefs::SetString("", "empty key"));
  ASSERT_TRUE(PlayerPrefs::SetInt("min", std::numeric_limits<int>::min()));
  ASSERT_TRUE(PlayerPrefs::SetFloat("tiny", 1e-30f));
  EXPECT_EQ(PlayerPrefs::GetString("'; DROP TABLE prefs; --"), "x");
  EXPECT_EQ(PlayerPrefs::GetString("中文键"), "完成，【值】");
  EXPECT_EQ(PlayerPrefs::GetString(nul), nul);
  EXPECT_EQ(PlayerPrefs::GetString(""), "empty key");
  EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), 1e-30f);
}

TEST_F(PlayerPrefsTest, SavedValuesSurviveReopeningTheDatabase) {
  auto db = dir / "nested/prefs.db";  // the folder does not exist yet
  ASSERT_TRUE(PlayerPrefs::Open(db));
  EXPECT_EQ(PlayerPrefs::DatabasePath(), db);
  ASSERT_TRUE(PlayerPrefs::SetString("openid", "player-42"));
  ASSERT_TRUE(PlayerPrefs::SetInt("SoundVolMute", 1));
  ASSERT_TRUE(PlayerPrefs::SetFloat("gain", 0.75f));
  ASSERT_TRUE(PlayerPrefs::SetString("gone", "x"));
  ASSERT_TRUE(PlayerPrefs::DeleteKey("gone"));
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Close();

  PlayerPrefs::OpenInMemory();  // something else in between
  EXPECT_FALSE(PlayerPrefs::HasKey("openid"));

  ASSERT_TRUE(PlayerPrefs::Open(db));
  EXPECT_EQ(PlayerPrefs::GetString("openid"), "player-42");
  EXPECT_EQ(PlayerPrefs::GetInt("SoundVolMute"), 1);
  EXPECT_EQ(PlayerPrefs::GetFloat("gain"), 0.75f);
  EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
  auto rows = PlayerPrefs::Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].key, "SoundVolMute");
  EXPECT_EQ(rows[0].kind, PlayerPrefs::Kind::Int);
  EXPECT_EQ(rows[1].key, "gain");
  EXPECT_EQ(rows[1].value, "0.75");
  EXPECT_EQ(rows[2].value, "player-42");
}

TEST_F(PlayerPrefsTest, EveryWriteIsCommittedWhenTheSetterReturns) {
  auto db = dir / "prefs.db";
  ASSERT_TRUE(PlayerPrefs::Open(db));
  ASSERT_TRUE(PlayerPrefs::SetString("openid", "abc"));
  EXPECT_EQ(ReadDirect(db, "openid"), "abc");  // no Save, no Close
  ASSERT_TRUE(PlayerPrefs::SetString("openid", "def"));
  EXPECT_EQ(ReadDirect(db, "openid"), "def");
}

TEST_F(PlayerPrefsTest, CorruptDatabaseIsKeptAsideBeforeAnEmptyOneReplacesIt) {
  auto db = dir / "prefs.db";
  // A database someone else made with a table of the same name and other columns.
  auto foreignTable = [&] {
    sqlite3* h = nullptr;
    sqlite3_open(db.c_str(), &h);
    sqlite3_exec(h, "CREATE TABLE prefs(a, b)", nullptr, nullptr, nullptr);
    sqlite3_close(h);
  };
  auto garbage = [&] { ASSERT_TRUE(Files::WriteAllText(db, std::string(4096, 'Z'))); };
  auto badPage = [&] {
    // A real database whose header is intact but whose first page is not.
    ASSERT_TRUE(PlayerPrefs::Open(db));
    for (int i = 0; i < 200; ++i) PlayerPrefs::SetString("k" + std::to_string(i), std::string(100, 'v'));
    PlayerPrefs::Close();
    auto bytes = *Files::ReadAllBytes(db);
    for (size_t i = 100; i < 4096 && i < bytes.size(); ++i) bytes[i] = 0xA5;
    ASSERT_TRUE(Files::WriteAllBytes(db, bytes));
  };
  std::function<void()> damages[] = {garbage, foreignTable, badPage};
  int n = 0;
  for (auto& damage : damages) {
    ++n;
    damage();
    auto original = *Files::ReadAllBytes(db);
    LogCapture cap;
    PlayerPrefs::Open(db);
    auto aside = dir / ("prefs.db.corrupt-" + std::to_string(n));
    ASSERT_TRUE(Files::FileExists(aside)) << "case " << n;
    EXPECT_EQ(*Files::ReadAllBytes(aside), original) << "case " << n;
    EXPECT_TRUE(cap.Contains(LogType::Error, "is corrupt")) << "case " << n;
    EXPECT_TRUE(cap.Contains(LogType::Error, aside.string())) << "case " << n;
    // The fresh database works and is on disk.
    EXPECT_TRUE(PlayerPrefs::Rows().empty());
    ASSERT_TRUE(PlayerPrefs::SetString("after", "ok"));
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(db));
    EXPECT_EQ(PlayerPrefs::GetString("after"), "ok");
    PlayerPrefs::Close();
    ASSERT_TRUE(Files::DeleteFile(db));
  }
}

TEST_F(PlayerPrefsTest, AnUnopenablePathFallsBackToMemoryWithoutTouchingIt) {
  ASSERT_TRUE(Files::CreateDirectories(dir / "prefs.db"));  // a folder where the file should be
  LogCapture cap;
  EXPECT_FALSE(PlayerPrefs::Open(dir / "prefs.db"));
  EXPECT_TRUE(cap.Contains(LogType::Error, "cannot open"));
  EXPECT_TRUE(Files::DirectoryExists(dir / "prefs.db"));
  EXPECT_FALSE(Files::DirectoryExists(dir / "prefs.db.corrupt-1"));
  EXPECT_TRUE(PlayerPrefs::SetInt("k", 3));
  EXPECT_EQ(PlayerPrefs::GetInt("k"), 3);
}

TEST_F(PlayerPrefsTest, UseBeforeOpenWarnsOnceAndKeepsValuesInMemory) {
  PlayerPrefs::Close();
  LogCapture cap;
  EXPECT_TRUE(PlayerPrefs::SetString("a", "1"));
  EXPECT_EQ(PlayerPrefs::GetString("a"), "1");
  EXPECT_TRUE(PlayerPrefs::DatabasePath().empty());
  EXPECT_LE(cap.Count(LogType::Warning), 1u);
}

// A store that cannot persist serves what was written to it from memory for
// the rest of the run: nothing read back later is lost, nothing on disk is
// damaged.
TEST_F(PlayerPrefsTest, ValuesWrittenWhileTheStoreCannotPersistAreServedFromMemory) {
  // Opening fails: the values held so far stay.
  PlayerPrefs::OpenInMemory();
  ASSERT_TRUE(PlayerPrefs::SetString("PlayerLanguage", "Japanese"));
  ASSERT_TRUE(Files::CreateDirectories(dir / "blocked.db"));
  EXPECT_FALSE(PlayerPrefs::Open(dir / "blocked.db"));
  EXPECT_EQ(PlayerPrefs::GetString("PlayerLanguage"), "Japanese");

  // Writing fails (another connection holds the write lock past the busy
  // timeout, as a read-only file would refuse it): every value moves to memory.
  ASSERT_TRUE(PlayerPrefs::Open(dir / "prefs.db"));
  ASSERT_TRUE(PlayerPrefs::SetString("kept", "on disk"));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  LogCapture cap;
  EXPECT_FALSE(PlayerPrefs::SetString("PlayerLanguage", "Korean"));
  EXPECT_TRUE(cap.Contains(LogType::Error, "cannot write to " + (dir / "prefs.db").string()));
  EXPECT_EQ(PlayerPrefs::GetString("PlayerLanguage"), "Korean");
  EXPECT_EQ(PlayerPrefs::GetString("kept"), "on disk");
  EXPECT_TRUE(PlayerPrefs::SetInt("later", 7));  // memory from now on
  EXPECT_EQ(PlayerPrefs::GetInt("later"), 7);
  EXPECT_TRUE(PlayerPrefs::DatabasePath().empty());

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  ASSERT_TRUE(PlayerPrefs::Open(dir / "prefs.db"));
  EXPECT_EQ(PlayerPrefs::GetString("kept"), "on disk");
  EXPECT_FALSE(PlayerPrefs::HasKey("PlayerLanguage"));
}
