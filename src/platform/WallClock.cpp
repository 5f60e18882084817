#include "platform/WallClock.h"

#include <atomic>
#include <ctime>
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
// Set while a replacement source is installed: the system clock path takes
// no lock (the asset cache stamps every use).
std::atomic<bool> replaced{false};
}  // namespace

WallClock::TimePoint WallClock::UtcNow() {
  if (!replaced.load(std::memory_order_acquire))
    return std::chrono::time_point_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now());
  Source s;
  {
    std::lock_guard<std::mutex> lock(Mu());
    s = Src();
  }
  if (s) return s();
  return std::chrono::time_point_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now());
}

int64_t WallClock::UtcNowNanoseconds() { return UtcNow().time_since_epoch().count(); }

int64_t WallClock::UtcNowCoarseNanoseconds() {
  timespec ts{};
  if (replaced.load(std::memory_order_acquire) || clock_gettime(CLOCK_REALTIME_COARSE, &ts) != 0)
    return UtcNowNanoseconds();
  return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

void WallClock::SetSource(Source source) {
  std::lock_guard<std::mutex> lock(Mu());
  Src() = std::move(source);
  replaced.store(static_cast<bool>(Src()), std::memory_order_release);
}

void WallClock::SetFixed(TimePoint t) {
  SetSource([t] { return t; });
}

}  // namespace platform
