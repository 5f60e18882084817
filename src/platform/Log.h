#pragma once
// The engine log: levels, one replaceable handler hook, a global switch, a
// default sink on standard error, and capture for tests. Every log line of
// the host goes through platform::Debug.

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Object;

enum class LogType { Error, Assert, Warning, Log, Exception };

const char* LogTypeName(LogType t);

// (message, stackTrace, type). stackTrace may be empty.
using LogHandler = std::function<void(const std::string&, const std::string&, LogType)>;

namespace Debug {
void Log(std::string_view text, const Object* context = nullptr);
void LogWarning(std::string_view text, const Object* context = nullptr);
void LogError(std::string_view text, const Object* context = nullptr);
void LogException(const std::exception& e, const Object* context = nullptr);
void LogAt(LogType type, std::string_view text, const Object* context = nullptr,
           std::string_view stackTrace = {});

// Replaces any other handler; an empty function restores the default sink.
void SetLogHandler(LogHandler handler);
// The host's own log, as a player's log file is: every message reaches it
// whatever handler the game registered, and no default sink is written
// while it is set. An empty function removes it.
void SetPlayerLog(LogHandler log);
// The engine's global log switch (off: nothing reaches the handler or a capture).
void SetEnabled(bool enabled);
bool IsEnabled();
}  // namespace Debug

struct LogRecord {
  LogType type;
  std::string text;
  std::string context;  // full path of the context object, or empty
};

// Collects every record logged while it lives (nested captures each see all).
// Thread-safe: socket and HTTP threads may log.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogRecord> Records() const;
  std::vector<std::string> Texts(LogType type) const;
  bool Contains(LogType type, std::string_view fragment) const;
  bool Contains(std::string_view fragment) const;
  size_t Count(LogType type) const;
  void Clear();
  // Also echo records to standard error (off by default to keep test output quiet).
  void SetEcho(bool echo) { echo_ = echo; }

 private:
  friend struct LogCaptureAccess;
  void Add(const LogRecord& r);
  mutable std::mutex mu_;
  std::vector<LogRecord> records_;
  bool echo_ = false;
};

}  // namespace platform
