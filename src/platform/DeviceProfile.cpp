#include "platform/DeviceProfile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <thread>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/utsname.h>
#include <unistd.h>


namespace platform {

namespace {

constexpr const char* kLanguageNames[] = {
    "Afrikaans",  "Arabic",       "Basque",       "Belarusian",        "Bulgarian",
    "Catalan",    "Chinese",      "Czech",        "Danish",            "Dutch",
    "English",    "Estonian",     "Faroese",      "Finnish",           "French",
    "German",     "Greek",        "Hebrew",       "Hungarian",         "Icelandic",
    "Indonesian", "Italian",      "Japanese",     "Korean",            "Latvian",
    "Lithuanian", "Norwegian",    "Polish",       "Portuguese",        "Romanian",
    "Russian",    "SerboCroatian", "Slovak",      "Slovenian",         "Spanish",
    "Swedish",    "Thai",         "Turkish",      "Ukrainian",         "Vietnamese",
    "ChineseSimplified", "ChineseTraditional", "Unknown", "Hindi",
};
static_assert(sizeof(kLanguageNames) / sizeof(kLanguageNames[0]) == 44);

// ISO 639-1 codes of the named languages, for reading $LANG.
constexpr const char* kLanguageCodes[] = {
    "af", "ar", "eu", "be", "bg", "ca", "zh", "cs", "da", "nl", "en", "et", "fo", "fi", "fr",
    "de", "el", "he", "hu", "is", "id", "it", "ja", "ko", "lv", "lt", "nb", "pl", "pt", "ro",
    "ru", "sh", "sk", "sl", "es", "sv", "th", "tr", "uk", "vi", "",   "",   "",   "hi",
};
static_assert(sizeof(kLanguageCodes) / sizeof(kLanguageCodes[0]) == 44);

DeviceProfile& Slot() {
  static DeviceProfile* p = new DeviceProfile();
  return *p;
}

std::string FirstLine(const char* file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

// A stable id derived from the machine id, so the machine id itself never
// leaves the process (FNV-1a, 64 bits, as hex).
std::string DeviceIdFrom(const std::string& seed) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : "quor-device:" + seed) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

NetworkInterfaceType InterfaceType(const std::string& name, unsigned flags) {
  if (flags & IFF_LOOPBACK) return NetworkInterfaceType::Loopback;
  std::error_code ec;
  std::filesystem::path sys = "/sys/class/net/" + name;
  if (std::filesystem::exists(sys / "wireless", ec)) return NetworkInterfaceType::Wireless80211;
  if (FirstLine((sys / "type").c_str()) == "1") return NetworkInterfaceType::Ethernet;
  return NetworkInterfaceType::Other;
}

}  // namespace

const char* RuntimePlatformName(RuntimePlatform p) {
  switch (p) {
    case RuntimePlatform::WindowsEditor: return "WindowsEditor";
    case RuntimePlatform::OSXEditor: return "OSXEditor";
    case RuntimePlatform::LinuxEditor: return "LinuxEditor";
    case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
    case RuntimePlatform::OSXPlayer: return "OSXPlayer";
    case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::Other: return "Other";
  }
  return "Other";
}

const char* SystemLanguageName(int systemLanguage) {
  if (systemLanguage < 0 || systemLanguage > 43) return "Unknown";
  return kLanguageNames[systemLanguage];
}

std::vector<NetworkInterface> ReadNetworkInterfaces() {
  std::vector<NetworkInterface> out;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return out;
  for (ifaddrs* a = list; a != nullptr; a = a->ifa_next) {
    if (!a->ifa_name || !(a->ifa_flags & IFF_UP) || (a->ifa_flags & IFF_LOOPBACK)) continue;
    NetworkInterface* iface = nullptr;
    for (auto& i : out)
      if (i.name == a->ifa_name) iface = &i;
    if (!iface) {
      out.push_back({a->ifa_name, InterfaceType(a->ifa_name, a->ifa_flags), true, {}});
      iface = &out.back();
    }
    if (!a->ifa_addr) continue;
    char text[INET6_ADDRSTRLEN] = {};
    if (a->ifa_addr->sa_family == AF_INET) {
      auto* sin = reinterpret_cast<sockaddr_in*>(a->ifa_addr);
      if (inet_ntop(AF_INET, &sin->sin_addr, text, sizeof text))
        iface->addresses.push_back({AddressFamily::IPv4, text});
    } else if (a->ifa_addr->sa_family == AF_INET6) {
      auto* sin6 = reinterpret_cast<sockaddr_in6*>(a->ifa_addr);
      if (inet_ntop(AF_INET6, &sin6->sin6_addr, text, sizeof text))
        iface->addresses.push_back({AddressFamily::IPv6, text});
    }
  }
  freeifaddrs(list);
  return out;
}

bool DeviceProfile::IsEditorPlatform() const {
  return platform == RuntimePlatform::WindowsEditor || platform == RuntimePlatform::OSXEditor;
}

bool DeviceProfile::IsMobilePlatform() const {
  return platform == RuntimePlatform::IPhonePlayer || platform == RuntimePlatform::Android;
}

std::string DeviceProfile::SystemLanguageName() const { return platform::SystemLanguageName(systemLanguage); }

DeviceProfile& DeviceProfile::Current() { return Slot(); }

void DeviceProfile::SetCurrent(DeviceProfile profile) { Slot() = std::move(profile); }

DeviceProfile DeviceProfile::FromThisMachine(const std::filesystem::path& executable,
                                             const std::string& productName) {
  DeviceProfile p;
  p.platform = RuntimePlatform::LinuxEditor;
  p.isEditorMode = false;
  p.isPlaying = true;
  p.productName = productName;

  // $LANG like "fr_CA.UTF-8": language and region.
  const char* lang = std::getenv("LANG");
  std::string locale = lang ? lang : "";
  std::string code = locale.substr(0, locale.find_first_of("_.@"));
  p.systemLanguage = kSystemLanguageEnglish;
  if (code == "zh") {
    p.systemLanguage = locale.find("TW") != std::string::npos || locale.find("HK") != std::string::npos ? 41 : 40;
  } else if (!code.empty()) {
    for (int i = 0; i < 44; ++i)
      if (code == kLanguageCodes[i]) p.systemLanguage = i;
  }
  auto us = locale.find('_');
  if (us != std::string::npos) p.region = locale.substr(us + 1, locale.find_first_of(".@", us) - us - 1);

  std::string machineId = FirstLine("/etc/machine-id");
  if (machineId.empty()) {
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    machineId = host;
  }
  p.deviceUniqueIdentifier = DeviceIdFrom(machineId);
  std::string model = FirstLine("/sys/devices/virtual/dmi/id/product_name");
  p.deviceModel = model.empty() ? "PC" : model;
  utsname u{};
  if (uname(&u) == 0) p.operatingSystem = std::string(u.sysname) + " " + u.release;

  long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
  if (pages > 0 && pageSize > 0)
    p.systemMemorySizeMB = static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
  unsigned cpus = std::thread::hardware_concurrency();
  if (cpus > 0) p.processorCount = static_cast<int>(cpus);
  std::ifstream cpuinfo("/proc/cpuinfo");
  for (std::string line; std::getline(cpuinfo, line);) {
    if (line.rfind("cpu MHz", 0) == 0) {
      auto colon = line.find(':');
      if (colon != std::string::npos) p.processorFrequencyMHz = std::atoi(line.c_str() + colon + 1);
      break;
    }
  }
  p.networkInterfaces = ReadNetworkInterfaces();
  p.advertisingIdSupported = false;  // desktops have none
  int probe = ::socket(AF_INET6, SOCK_DGRAM, 0);
  p.supportsIPv6 = probe >= 0;
  if (probe >= 0) ::close(probe);

  std::error_code ec;
  std::filesystem::path exeDir = std::filesystem::absolute(executable, ec).parent_path();
  p.dataPath = (exeDir / (productName + "_Data")).string();
  p.streamingAssetsPath = (std::filesystem::path(p.dataPath) / "StreamingAssets").string();
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  std::filesystem::path dataHome = xdg && *xdg ? std::filesystem::path(xdg)
                                   : home && *home ? std::filesystem::path(home) / ".local/share"
                                                   : std::filesystem::temp_directory_path(ec);
  p.persistentDataPath = (dataHome / productName).string();
  p.temporaryCachePath = (std::filesystem::temp_directory_path(ec) / productName).string();
  return p;
}

ScopedDeviceProfile::ScopedDeviceProfile(DeviceProfile profile) : saved_(std::move(Slot())) {
  Slot() = std::move(profile);
}

ScopedDeviceProfile::~ScopedDeviceProfile() { Slot() = std::move(saved_); }

}  // namespace platform
