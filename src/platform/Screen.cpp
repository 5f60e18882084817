#include "platform/Screen.h"

#include <algorithm>

namespace platform {

int Screen::width() { return std::max(1, DeviceProfile::Current().screen.width); }
int Screen::height() { return std::max(1, DeviceProfile::Current().screen.height); }

void Screen::SetSleepTimeout(int value) {
  auto& p = DeviceProfile::Current();
  p.screen.sleepTimeout = value;
  p.record.sleepTimeoutWrites.push_back(value);
}

void Screen::SetResolution(int width, int height, FullScreenMode mode, int refreshNumerator,
                           int refreshDenominator) {
  DeviceProfile::Current().record.resolutionRequests.push_back(
      {width, height, mode, refreshNumerator, refreshDenominator});
}

}  // namespace platform
