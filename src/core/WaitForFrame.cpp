#include "core/WaitForFrame.h"

#include "platform/Time.h"

namespace Oskrel {

bool WaitForFrame::Step() {
  const int now = platform::Time::frameCount();
  if (stopFrameCount_ < 0) stopFrameCount_ = now + waitFrameCount_;
  if (now >= stopFrameCount_) {
    stopFrameCount_ = -1;
    return false;
  }
  return true;
}

}  // namespace Oskrel
