#include "platform/WallClock.h"

#include <mutex>

namespace platform {

namespace {
std::mutex& Mu() {
  static std::mutex m;
  return m;
}
WallClock::Source& Src() {
  static WallClock::Source s;
  return s;
}
}  // namespace

WallClock::TimePoint WallClock::UtcNow() {
  Source s;
  {
    std::lock_guard<std::mutex> lock(Mu());
    s = Src();
  }
  if (s) return s();
  return std::chrono::time_point_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now());
}

int64_t WallClock::UtcNowNanoseconds() { return UtcNow().time_since_epoch().count(); }

void WallClock::SetSource(Source source) {
  std::lock_guard<std::mutex> lock(Mu());
  Src() = std::move(source);
}

void WallClock::SetFixed(TimePoint t) {
  SetSource([t] { return t; });
}

}  // namespace platform
