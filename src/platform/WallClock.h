#pragma once
// UTC "now" with nanosecond resolution. Tests replace the source to pin
// timestamps; the default reads the system clock.

#include <chrono>
#include <cstdint>
#include <functional>

namespace platform {

class WallClock {
 public:
  using TimePoint = std::chrono::sys_time<std::chrono::nanoseconds>;
  using Source = std::function<TimePoint()>;

  static TimePoint UtcNow();
  // Nanoseconds since the Unix epoch, as integers so callers can round exactly.
  static int64_t UtcNowNanoseconds();
  // The same from the system's coarse clock (a few milliseconds behind, no
  // hardware clock read): for callers that keep whole seconds. A replaced
  // source answers as above.
  static int64_t UtcNowCoarseNanoseconds();
  // An empty function restores the system clock.
  static void SetSource(Source source);
  // Convenience for tests: a fixed instant.
  static void SetFixed(TimePoint t);
};

}  // namespace platform
