#pragma once
// Stored player settings: one SQLite row per key, each write its own
// transaction, so a value is on disk once the setter returns. The database
// path is configurable; tests use a temporary file or the in-memory mode.
// A missing database is created; a corrupt one is logged and kept aside as
// "<file>.corrupt-<n>" before an empty one replaces it.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class PlayerPrefs {
 public:
  enum class Kind { Int = 1, Float = 2, String = 3 };
  struct Row {
    std::string key;
    Kind kind;
    std::string value;  // the stored value as text
  };

  // Opens (or creates) the database every call below uses, closing the
  // previous one. False when no usable database could be made there; the
  // store then falls back to memory.
  static bool Open(const std::filesystem::path& databasePath);
  static void OpenInMemory();
  static void Close();
  // Empty in the in-memory mode or before Open.
  static std::filesystem::path DatabasePath();

  // A key stored with another kind reads as the default.
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  // False (with an error line) when the write did not reach the database.
  static bool SetString(std::string_view key, std::string_view value);
  static bool SetInt(std::string_view key, int value);
  static bool SetFloat(std::string_view key, float value);
  static bool HasKey(std::string_view key);
  static bool DeleteKey(std::string_view key);
  static bool DeleteAll();
  // Writes are durable when they return; Save only flushes what SQLite keeps.
  static bool Save();

  // Every row in key order, for tests and tools.
  static std::vector<Row> Rows();
};

}  // namespace platform
