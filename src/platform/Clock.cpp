#include "platform/Clock.h"

namespace platform {

FrameDelta RealClock::Next() {
  auto now = std::chrono::steady_clock::now();
  double dt = started_ ? std::chrono::duration<double>(now - last_).count() : 0.0;
  started_ = true;
  last_ = now;
  return {static_cast<float>(dt), dt};
}

}  // namespace platform
