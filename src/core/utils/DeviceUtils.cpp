#include "core/utils/DeviceUtils.h"

#include "platform/Application.h"
#include "platform/DeviceProfile.h"

namespace Quor::Utils {

using platform::DeviceProfile;
using platform::RuntimePlatform;

namespace {

// Indexed by the engine's system-language number.
constexpr const char* kLanguageCodes[44] = {
    "afr", "ara", "baq", "bel", "bul", "cat",                                // 0-5
    "zh",                                                                    // 6
    "cs",  "dan", "nl",  "en",  "est", "fao", "fin", "fra", "de", "el", "heb",  // 7-17
    "en",                                                                    // 18 Hungarian
    "ice", "id",  "it",  "jp",  "kor", "lav", "lit", "nor", "pl", "pt", "rom", "ru",  // 19-30
    "sec", "sk",  "slo", "spa", "swe", "th",  "tr",  "ukr", "vie",           // 31-39
    "zh",  "cht",                                                            // 40-41
    "en",  "en",                                                             // 42-43
};

constexpr int kChinese = 6;
constexpr int kChineseSimplified = 40;
constexpr int kChineseTraditional = 41;

const DeviceProfile& Profile() { return DeviceProfile::Current(); }
RuntimePlatform Kind() { return Profile().platform; }

}  // namespace

std::string DeviceUtils::GetLocalLanguage() { return Profile().SystemLanguageName(); }

std::string DeviceUtils::GetLanguageCode(int systemLanguage) {
  if (systemLanguage < 0 || systemLanguage > 43) return "en";
  return kLanguageCodes[systemLanguage];
}

std::string DeviceUtils::GetLocalSimplificationCode() {
  int lang = Profile().systemLanguage;
  if (lang == kChinese || lang == kChineseSimplified) return "zh";
  if (lang == kChineseTraditional) return "cht";
  return "en";
}

std::string DeviceUtils::GetCountry() { return Profile().region; }
std::string DeviceUtils::GetUdid() { return Profile().deviceUniqueIdentifier; }
std::string DeviceUtils::GetDeviceId() { return GetUdid(); }

bool DeviceUtils::IsEditor() { return Profile().IsEditorPlatform(); }
bool DeviceUtils::IsAndroid() { return Kind() == RuntimePlatform::Android; }
bool DeviceUtils::IsWin() {
  return Kind() == RuntimePlatform::WindowsEditor || Kind() == RuntimePlatform::WindowsPlayer;
}
bool DeviceUtils::IsIos() {
  return Kind() == RuntimePlatform::IPhonePlayer || Kind() == RuntimePlatform::OSXPlayer;
}
bool DeviceUtils::IsEditorMode() { return Profile().isEditorMode; }

std::string DeviceUtils::GetPlatformStr() {
  switch (Kind()) {
    case RuntimePlatform::WindowsPlayer: return "WINDOWS";
    case RuntimePlatform::WindowsEditor: return "WINDOWS_EDITOR";
    case RuntimePlatform::IPhonePlayer: return "IPHONE";
    case RuntimePlatform::Android: return "ANDROID";
    default: return "";
  }
}

std::string DeviceUtils::GetDevice() {
  return Kind() == RuntimePlatform::IPhonePlayer ? Profile().deviceModel : "";
}

std::string DeviceUtils::GetDeviceOS() {
  if (Kind() == RuntimePlatform::IPhonePlayer) return "iOS";
  if (Kind() == RuntimePlatform::Android) return "Android";
  return platform::RuntimePlatformName(Kind());
}

std::string DeviceUtils::GetDeviceMemory() { return std::to_string(Profile().systemMemorySizeMB); }
int DeviceUtils::GetSystemInfoProcessorFrequency() { return Profile().processorFrequencyMHz; }
int DeviceUtils::GetProcessorCount() { return Profile().processorCount; }
std::string DeviceUtils::GetGraphicsDeviceName() { return Profile().graphicsDeviceName; }

void DeviceUtils::GetDeviceAdId(std::function<void(const std::string&)> cb) {
  if (!cb) return;
  // The tracking flag and the error text of the answer are not passed on.
  platform::Application::RequestAdvertisingIdentifierAsync(
      [cb = std::move(cb)](const std::string& id, bool, const std::string&) { cb(id); });
}

std::optional<std::string> DeviceUtils::GetLocalIP(int addrFamily) {
  const DeviceProfile& p = Profile();
  if (addrFamily == 1 && !p.supportsIPv6) return std::nullopt;
  std::string result;
  for (const auto& iface : p.networkInterfaces) {
    if (!iface.up || iface.type == platform::NetworkInterfaceType::Loopback) continue;
    for (const auto& a : iface.addresses) {
      bool v4 = a.family == platform::AddressFamily::IPv4;
      if ((addrFamily == 0 && v4) || (addrFamily == 1 && !v4)) result = a.text;
    }
  }
  return result;
}

}  // namespace Quor::Utils
