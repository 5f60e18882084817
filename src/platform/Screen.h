#pragma once
// The screen facade over the current device profile. Width and height never
// read 0, since layout code divides by them.

#include "platform/DeviceProfile.h"

namespace platform {

class Screen {
 public:
  static int width();
  static int height();
  static float dpi() { return DeviceProfile::Current().screen.dpi; }
  static ScreenOrientation orientation() { return DeviceProfile::Current().screen.orientation; }
  static Rect safeArea() { return DeviceProfile::Current().screen.safeArea; }
  static Resolution currentResolution() { return DeviceProfile::Current().screen.currentResolution; }

  static int sleepTimeout() { return DeviceProfile::Current().screen.sleepTimeout; }
  static void SetSleepTimeout(int value);
  // Recorded only: the headless screen keeps its size.
  static void SetResolution(int width, int height, FullScreenMode mode, int refreshNumerator = 0,
                            int refreshDenominator = 1);
};

}  // namespace platform
