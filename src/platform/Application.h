#pragma once
// The application facade over the current device profile. Requests that
// would leave the process (opening a URL, quitting) are recorded in the
// profile, never carried out.

#include <functional>
#include <string>
#include <string_view>

#include "platform/DeviceProfile.h"

namespace platform {

class Application {
 public:
  static RuntimePlatform platform() { return DeviceProfile::Current().platform; }
  static bool isEditor() { return DeviceProfile::Current().isEditorMode; }
  static bool isPlaying() { return DeviceProfile::Current().isPlaying; }
  static bool isMobilePlatform() { return DeviceProfile::Current().IsMobilePlatform(); }
  static const std::string& productName() { return DeviceProfile::Current().productName; }
  static const std::string& persistentDataPath() { return DeviceProfile::Current().persistentDataPath; }
  static const std::string& dataPath() { return DeviceProfile::Current().dataPath; }
  static const std::string& streamingAssetsPath() { return DeviceProfile::Current().streamingAssetsPath; }
  static const std::string& temporaryCachePath() { return DeviceProfile::Current().temporaryCachePath; }
  static int targetFrameRate() { return DeviceProfile::Current().targetFrameRate; }
  static void SetTargetFrameRate(int fps) { DeviceProfile::Current().targetFrameRate = fps; }

  // Only "https:" and the app-store schemes ("market:", "itms-apps:") are
  // accepted; anything else is refused with an error line. Nothing is ever
  // handed to a shell or a browser.
  static bool OpenURL(std::string_view url);
  static void Quit(int exitCode = 0);
  static bool QuitRequested() { return DeviceProfile::Current().record.quitRequests > 0; }
  static void PauseEditor();

  // (id, trackingEnabled, error) from the profile's answer, delivered on the
  // main thread through the job queue after the answer's delay in frames.
  // False (and no callback) when the device has no advertising id.
  using AdvertisingIdCallback = std::function<void(const std::string&, bool, const std::string&)>;
  static bool RequestAdvertisingIdentifierAsync(AdvertisingIdCallback callback);
};

}  // namespace platform
