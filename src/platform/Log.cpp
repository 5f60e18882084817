#include "platform/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "platform/Object.h"

namespace platform {

struct LogCaptureAccess {
  static void Add(LogCapture* c, const LogRecord& r) { c->Add(r); }
};

namespace {

struct LogState {
  std::mutex mu;
  LogHandler handler;
  LogHandler playerLog;
  std::vector<LogCapture*> captures;
  std::atomic<bool> enabled{true};
};

LogState& State() {
  static LogState* s = new LogState();  // never destroyed: logging during exit stays safe
  return *s;
}

void DefaultSink(const std::string& message, const std::string& stackTrace, LogType type) {
  std::fprintf(stderr, "[%s] %s\n", LogTypeName(type), message.c_str());
  if (!stackTrace.empty()) std::fprintf(stderr, "%s\n", stackTrace.c_str());
}

}  // namespace

const char* LogTypeName(LogType t) {
  switch (t) {
    case LogType::Error: return "error";
    case LogType::Assert: return "assert";
    case LogType::Warning: return "warning";
    case LogType::Log: return "log";
    case LogType::Exception: return "exception";
  }
  return "log";
}

namespace Debug {

void LogAt(LogType type, std::string_view text, const Object* context, std::string_view stackTrace) {
  LogState& s = State();
  if (!s.enabled.load(std::memory_order_relaxed)) return;
  LogRecord rec{type, std::string(text), context ? context->LogPath() : std::string()};
  std::string message = rec.text;
  if (!rec.context.empty()) message += " (" + rec.context + ")";
  LogHandler handler, playerLog;
  std::vector<LogCapture*> captures;
  {
    std::lock_guard<std::mutex> lock(s.mu);
    handler = s.handler;
    playerLog = s.playerLog;
    captures = s.captures;
    // Captures are registered and removed under the same lock and only
    // removed by their own destructor, so adding under the lock is safe.
    for (LogCapture* c : captures) LogCaptureAccess::Add(c, rec);
  }
  if (playerLog) playerLog(message, std::string(stackTrace), type);
  if (handler) {
    handler(message, std::string(stackTrace), type);
  } else if (!playerLog && captures.empty()) {  // a test scope swallows the default sink
    DefaultSink(message, std::string(stackTrace), type);
  }
}

void Log(std::string_view text, const Object* context) { LogAt(LogType::Log, text, context); }
void LogWarning(std::string_view text, const Object* context) { LogAt(LogType::Warning, text, context); }
void LogError(std::string_view text, const Object* context) { LogAt(LogType::Error, text, context); }
void LogException(const std::exception& e, const Object* context) {
  LogAt(LogType::Exception, e.what(), context);
}

void SetLogHandler(LogHandler handler) {
  std::lock_guard<std::mutex> lock(State().mu);
  State().handler = std::move(handler);
}

void SetPlayerLog(LogHandler log) {
  std::lock_guard<std::mutex> lock(State().mu);
  State().playerLog = std::move(log);
}

void SetEnabled(bool enabled) { State().enabled.store(enabled); }
bool IsEnabled() { return State().enabled.load(); }

}  // namespace Debug

LogCapture::LogCapture() {
  std::lock_guard<std::mutex> lock(State().mu);
  State().captures.push_back(this);
}

LogCapture::~LogCapture() {
  std::lock_guard<std::mutex> lock(State().mu);
  auto& v = State().captures;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void LogCapture::Add(const LogRecord& r) {
  std::lock_guard<std::mutex> lock(mu_);
  records_.push_back(r);
  if (echo_) DefaultSink(r.text, {}, r.type);
}

std::vector<LogRecord> LogCapture::Records() const {
  std::lock_guard<std::mutex> lock(mu_);
  return records_;
}

std::vector<std::string> LogCapture::Texts(LogType type) const {
  std::lock_guard<std::mutex> lock(mu_);
  std::vector<std::string> out;
  for (const auto& r : records_)
    if (r.type == type) out.push_back(r.text);
  return out;
}

bool LogCapture::Contains(LogType type, std::string_view fragment) const {
  std::lock_guard<std::mutex> lock(mu_);
  for (const auto& r : records_)
    if (r.type == type && r.text.find(fragment) != std::string::npos) return true;
  return false;
}

bool LogCapture::Contains(std::string_view fragment) const {
  std::lock_guard<std::mutex> lock(mu_);
  for (const auto& r : records_)
    if (r.text.find(fragment) != std::string::npos) return true;
  return false;
}

size_t LogCapture::Count(LogType type) const {
  std::lock_guard<std::mutex> lock(mu_);
  return static_cast<size_t>(std::count_if(records_.begin(), records_.end(),
                                           [&](const LogRecord& r) { return r.type == type; }));
}

void LogCapture::Clear() {
  std::lock_guard<std::mutex> lock(mu_);
  records_.clear();
}

}  // namespace platform
