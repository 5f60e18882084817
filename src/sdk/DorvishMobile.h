#pragma once
// The platform alias every SDK caller goes through. On the Android player
// it is the Android bridge as is. Off it (editor and headless runs) the
// calls go to the same bridge over the platform's recording Java side,
// except the SDK start, which has nothing to start there and reads no
// settings: it only makes the class set-up, so the hub objects exist.

#include "sdk/DorvishMobileAndroid.h"

class DorvishMobile : public DorvishMobileAndroid {
 public:
  static void InitializeSdk();
  // True on the Android player (not in the editor).
  static bool OnAndroidPlayer();
};
