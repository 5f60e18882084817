#pragma once
// Everything the host asks about the device, the screen and the application
// comes from one injected profile, so a test can pretend to be an Android
// phone or the editor. The executable fills it from the machine it runs on.

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Profiler.h"

namespace platform {

enum class RuntimePlatform {
  WindowsEditor,
  OSXEditor,
  LinuxEditor,
  WindowsPlayer,
  OSXPlayer,
  IPhonePlayer,
  Android,
  Other,
};
// The engine's word for the platform: "WindowsEditor", "IPhonePlayer", ...
const char* RuntimePlatformName(RuntimePlatform p);

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, Other };
enum class FullScreenMode { ExclusiveFullScreen, FullScreenWindow, MaximizedWindow, Windowed };

// The engine's name of a system-language number 0-43 ("English" for 10);
// "Unknown" outside the range.
const char* SystemLanguageName(int systemLanguage);
inline constexpr int kSystemLanguageEnglish = 10;
inline constexpr int kSystemLanguageUnknown = 42;

enum class AddressFamily { IPv4, IPv6 };
enum class NetworkInterfaceType { Ethernet, Wireless80211, Loopback, Other };

struct NetworkAddress {
  AddressFamily family = AddressFamily::IPv4;
  std::string text;  // numeric form, "192.168.1.4" or "fe80::1"
};

struct NetworkInterface {
  std::string name;
  NetworkInterfaceType type = NetworkInterfaceType::Other;
  bool up = false;
  std::vector<NetworkAddress> addresses;  // unicast, in the system's order
};

// This machine's interfaces that are up and not loopback (getifaddrs).
std::vector<NetworkInterface> ReadNetworkInterfaces();

struct AdvertisingIdAnswer {
  std::string id;
  bool trackingEnabled = false;
  std::string error;
  int delayFrames = 1;  // frames until the answer reaches the main thread
};

struct Resolution {
  int width = 0;
  int height = 0;
  int refreshRateNumerator = 60;
  int refreshRateDenominator = 1;
  friend bool operator==(const Resolution&, const Resolution&) = default;
};

struct ResolutionRequest {
  int width = 0;
  int height = 0;
  FullScreenMode mode = FullScreenMode::FullScreenWindow;
  int refreshRateNumerator = 0;
  int refreshRateDenominator = 1;
  friend bool operator==(const ResolutionRequest&, const ResolutionRequest&) = default;
};

inline constexpr int kSleepTimeoutNeverSleep = -1;
inline constexpr int kSleepTimeoutSystemSetting = -2;

struct ScreenState {
  // Read through Screen, which never answers 0 (layout code divides by them).
  int width = 1920;
  int height = 1080;
  float dpi = 96;
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  Rect safeArea{0, 0, 1920, 1080};
  Resolution currentResolution{1920, 1080, 60, 1};
  int sleepTimeout = kSleepTimeoutSystemSetting;
  // What the substitute screen shows at (x, y), origin bottom left; a known
  // pattern unless a test sets its own.
  std::function<Color32(int x, int y)> pixels = [](int x, int y) {
    return Color32{static_cast<unsigned char>(x & 0xff), static_cast<unsigned char>(y & 0xff),
                   static_cast<unsigned char>((x + y) & 0xff), 255};
  };
};

// What the host asked the application and the screen to do; recorded, never
// carried out.
struct ApplicationRecord {
  std::vector<std::string> openedUrls;
  std::vector<std::string> refusedUrls;
  int quitRequests = 0;
  int quitExitCode = 0;
  int editorPauses = 0;
  std::vector<ResolutionRequest> resolutionRequests;
  std::vector<int> sleepTimeoutWrites;
  int advertisingIdRequests = 0;
};

struct DeviceProfile {
  // Platform identity.
  RuntimePlatform platform = RuntimePlatform::LinuxEditor;
  bool isEditorMode = false;  // the engine's own "runs in its editor" flag
  bool isPlaying = true;
  std::string buildTarget;  // the editor's active build target ("Android", "iOS", ...)
  std::string productName = "Quor";

  // Device values.
  int systemLanguage = kSystemLanguageEnglish;
  std::string region = "US";
  std::string deviceUniqueIdentifier = "0000000000000000";
  std::string deviceModel = "PC";
  std::string operatingSystem = "Linux";
  int systemMemorySizeMB = 4096;
  int processorCount = 4;
  int processorFrequencyMHz = 2000;
  std::string graphicsDeviceName = "Headless";
  std::set<int> supportedTextureFormats;
  bool supportsInstancing = true;
  bool supportsIPv6 = true;
  std::vector<NetworkInterface> networkInterfaces;
  bool advertisingIdSupported = true;
  AdvertisingIdAnswer advertisingId;

  ScreenState screen;
  int targetFrameRate = -1;
  ProfilerCounters profiler;

  // Roots, without a trailing "/".
  std::string persistentDataPath;
  std::string dataPath;
  std::string streamingAssetsPath;
  std::string temporaryCachePath;

  ApplicationRecord record;

  // Derived answers.
  bool IsEditorPlatform() const;  // Windows or macOS editor
  bool IsMobilePlatform() const;  // iPhone or Android
  std::string SystemLanguageName() const;

  // The process-wide current profile. Main thread only.
  static DeviceProfile& Current();
  static void SetCurrent(DeviceProfile profile);

  // From the machine the executable runs on: a desktop identity with
  // "file://" URLs (the Linux editor kind with the editor flag off), roots
  // derived from the executable's folder and the user's data folder.
  static DeviceProfile FromThisMachine(const std::filesystem::path& executable,
                                       const std::string& productName);
};

// Installs a profile for a scope and puts the previous one back afterwards.
class ScopedDeviceProfile {
 public:
  explicit ScopedDeviceProfile(DeviceProfile profile);
  ~ScopedDeviceProfile();
  ScopedDeviceProfile(const ScopedDeviceProfile&) = delete;
  ScopedDeviceProfile& operator=(const ScopedDeviceProfile&) = delete;
  DeviceProfile& operator*() { return DeviceProfile::Current(); }
  DeviceProfile* operator->() { return &DeviceProfile::Current(); }

 private:
  DeviceProfile saved_;
};

}  // namespace platform
