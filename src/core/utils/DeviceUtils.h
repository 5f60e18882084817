#pragma once
// What the host and the scripts ask about the device: language codes,
// platform tests and words, identity, capacity, the advertising identifier
// and the local IP address. Everything is read from the current
// platform::DeviceProfile.

#include <functional>
#include <optional>
#include <string>

namespace Quor::Utils {

class DeviceUtils {
 public:
  static std::string GetLocalLanguage();
  // The host's code for an engine system-language number; "en" outside 0-43.
  static std::string GetLanguageCode(int systemLanguage);
  // "zh" for Chinese and Chinese simplified, "cht" for Chinese traditional, else "en".
  static std::string GetLocalSimplificationCode();
  static std::string GetCountry();
  // The unique device identifier. It goes to the scripts as is; host log
  // lines that name it use platform::Redact.
  static std::string GetUdid();
  static std::string GetDeviceId();

  static bool IsEditor();  // the Windows or macOS editor
  static bool IsAndroid();
  static bool IsWin();  // the Windows editor or player
  static bool IsIos();  // the iPhone or the macOS player
  static bool IsEditorMode();  // the engine's own "in its editor" flag
  // "WINDOWS", "WINDOWS_EDITOR", "IPHONE", "ANDROID", or "" elsewhere.
  static std::string GetPlatformStr();
  static std::string GetDevice();    // the model on the iPhone, else ""
  static std::string GetDeviceOS();  // "iOS", "Android", else the engine's platform name
  static std::string GetDeviceMemory();  // megabytes as decimal text
  static int GetSystemInfoProcessorFrequency();
  static int GetProcessorCount();
  static std::string GetGraphicsDeviceName();

  // Asks for the advertising identifier; cb gets it on the main thread when
  // the answer comes. Nothing happens for an empty cb.
  static void GetDeviceAdId(std::function<void(const std::string&)> cb);
  // addrFamily 0: IPv4, 1: IPv6. The last address of that family on the
  // interfaces that are up and not loopback, "" when none; nullopt for an
  // IPv6 request on a system without IPv6.
  static std::optional<std::string> GetLocalIP(int addrFamily);
};

}  // namespace Quor::Utils
