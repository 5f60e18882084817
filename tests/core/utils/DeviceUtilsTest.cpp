/*
 * Checks that the device helpers report what the installed device profile says, and how they map
 * it to words and codes. Apart from the plain language table, the tests install a
 * ScopedDeviceProfile built from a default DeviceProfile, edit its fields through the scoped
 * object and then call the static helpers, which see the edits at once. The advertising id is not
 * answered directly: it comes back through the main thread job queue, so that test also has to run
 * the queue.
 */
#include "core/utils/DeviceUtils.h"

#include <gtest/gtest.h>

#include "core/utils/GraphicUtils.h"
#include "platform/DeviceProfile.h"
#include "platform/JobQueue.h"

namespace {

using platform::RuntimePlatform;
using Quor::Utils::DeviceUtils;
using Quor::Utils::GraphicUtils;

TEST(DeviceUtilsTest, LanguageCodeTable) {
  // The index is the number passed to GetLanguageCode. Different numbers may share a code: 6 and
  // 40 both give zh, while 41 gives cht.
  const char* want[44] = {
      "afr", "ara", "baq", "bel", "bul", "cat", "zh",  "cs",  "dan", "nl",  "en",
      "est", "fao", "fin", "fra", "de",  "el",  "heb", "en",  "ice", "id",  "it",
      "jp",  "kor", "lav", "lit", "nor", "pl",  "pt",  "rom", "ru",  "sec", "sk",
      "slo", "spa", "swe", "th",  "tr",  "ukr", "vie", "zh",  "cht", "en",  "en"};
  for (int i = 0; i < 44; ++i) EXPECT_EQ(DeviceUtils::GetLanguageCode(i), want[i]) << i;
  for (int outside : {-1, 44, 99}) EXPECT_EQ(DeviceUtils::GetLanguageCode(outside), "en");
}

TEST(DeviceUtilsTest, LanguageFromProfile) {
  platform::ScopedDeviceProfile profile{platform::DeviceProfile{}};
  struct Case {
    int lang;
    const char* name;
    // Not the code from the table above: for 22 the table has jp, but the local simplification
    // code is en.
    const char* simplification;
  } cases[] = {{6, "Chinese", "zh"},
               {40, "ChineseSimplified", "zh"},
               {41, "ChineseTraditional", "cht"},
               {22, "Japanese", "en"},
               {10, "English", "en"}};
  for (const auto& c : cases) {
    profile->systemLanguage = c.lang;
    EXPECT_EQ(DeviceUtils::GetLocalLanguage(), c.name);
    EXPECT_EQ(DeviceUtils::GetLocalSimplificationCode(), c.simplification) << c.lang;
  }
}

TEST(DeviceUtilsTest, PlatformTestsAndWords) {
  struct Case {
    RuntimePlatform kind;
    // The flags can overlap or all be false: WindowsEditor counts as both editor and Windows,
    // LinuxEditor as none of the four.
    bool editor, android, win, ios;
    const char* word;
    const char* os;
  } cases[] = {
      {RuntimePlatform::WindowsEditor, true, false, true, false, "WINDOWS_EDITOR", "WindowsEditor"},
      {RuntimePlatform::OSXEditor, true, false, false, false, "", "OSXEditor"},
      {RuntimePlatform::LinuxEditor, false, false, false, false, "", "LinuxEditor"},
      {RuntimePlatform::WindowsPlayer, false, false, true, false, "WINDOWS", "WindowsPlayer"},
      {RuntimePlatform::OSXPlayer, false, false, false, true, "", "OSXPlayer"},
      {RuntimePlatform::IPhonePlayer, false, false, false, true, "IPHONE", "iOS"},
      {RuntimePlatform::Android, false, true, false, false, "ANDROID", "Android"},
  };
  platform::ScopedDeviceProfile profile{platform::DeviceProfile{}};
  profile->deviceModel = "iPhone14,2";
  for (const auto& c : cases) {
    profile->platform = c.kind;
    SCOPED_TRACE(platform::RuntimePlatformName(c.kind));
    EXPECT_EQ(DeviceUtils::IsEditor(), c.editor);
    EXPECT_EQ(DeviceUtils::IsAndroid(), c.android);
    EXPECT_EQ(DeviceUtils::IsWin(), c.win);
    EXPECT_EQ(DeviceUtils::IsIos(), c.ios);
    EXPECT_EQ(DeviceUtils::GetPlatformStr(), c.word);
    EXPECT_EQ(DeviceUtils::GetDeviceOS(), c.os);
    // The model is given for the IPhonePlayer kind alone; OSXPlayer passes IsIos as well and still
    // gets an empty string.
    EXPECT_EQ(DeviceUtils::GetDevice(), c.kind == RuntimePlatform::IPhonePlayer ? "iPhone14,2" : "");
  }
  // The engine's editor flag is its own reading, apart from the kind.
  profile->platform = RuntimePlatform::LinuxEditor;
  profile->isEditorMode = true;
  EXPECT_TRUE(DeviceUtils::IsEditorMode());
  EXPECT_FALSE(DeviceUtils::IsEditor());
}

TEST(DeviceUtilsTest, IdentityCapacityAndGraphics) {
  platform::ScopedDeviceProfile profile{platform::DeviceProfile{}};
  profile->deviceUniqueIdentifier = "udid-123";
  profile->region = "FR";
  profile->systemMemorySizeMB = 5821;
  profile->processorFrequencyMHz = 2400;
  profile->processorCount = 8;
  profile->graphicsDeviceName = "Mali-G78";
  EXPECT_EQ(DeviceUtils::GetUdid(), "udid-123");
  EXPECT_EQ(DeviceUtils::GetDeviceId(), "udid-123");
  EXPECT_EQ(DeviceUtils::GetCountry(), "FR");
  EXPECT_EQ(DeviceUtils::GetDeviceMemory(), "5821");
  EXPECT_EQ(DeviceUtils::GetSystemInfoProcessorFrequency(), 2400);
  EXPECT_EQ(DeviceUtils::GetProcessorCount(), 8);
  EXPECT_EQ(DeviceUtils::GetGraphicsDeviceName(), "Mali-G78");

  // One missing format is enough to fail the combined ASTC test, so adding 52 to 48 through 51
  // turns it true.
  profile->supportedTextureFormats = {4, 48, 49, 50, 51};
  EXPECT_TRUE(GraphicUtils::IsSupportTextrueFormat(4));
  EXPECT_FALSE(GraphicUtils::IsSupportTextrueFormat(5));
  EXPECT_FALSE(GraphicUtils::IsSupportTextrueFormatASTC());  // 10x10 (52) missing
  profile->supportedTextureFormats.insert(52);
  EXPECT_TRUE(GraphicUtils::IsSupportTextrueFormatASTC());
  profile->supportsInstancing = false;
  EXPECT_FALSE(GraphicUtils::IsSupportGPUInstancing());
}

TEST(DeviceUtilsTest, AdvertisingIdArrivesOnTheMainThreadLater) {
  platform::ScopedDeviceProfile profile{platform::DeviceProfile{}};
  profile->advertisingId = {"ad-42", true, "", 2};
  // The job queue is shared, so work left by earlier tests is run first and the two runs below
  // belong to this request alone.
  platform::MainThreadJobs().RunPending();

  std::vector<std::string> got;
  DeviceUtils::GetDeviceAdId([&](const std::string& id) { got.push_back(id); });
  DeviceUtils::GetDeviceAdId(nullptr);  // nothing asked
  // The request goes out during the call, and the null callback added none. The answer needs two
  // runs of the queue; the first still leaves got empty.
  EXPECT_EQ(profile->record.advertisingIdRequests, 1);
  EXPECT_TRUE(got.empty());
  platform::MainThreadJobs().RunPending();
  EXPECT_TRUE(got.empty());
  platform::MainThreadJobs().RunPending();
  EXPECT_EQ(got, (std::vector<std::string>{"ad-42"}));
}

TEST(DeviceUtilsTest, LocalIpTakesTheLastAddressOfTheFamily) {
  using platform::AddressFamily;
  using platform::NetworkInterfaceType;
  platform::ScopedDeviceProfile profile{platform::DeviceProfile{}};
  profile->networkInterfaces = {
      {"lo", NetworkInterfaceType::Loopback, true, {{AddressFamily::IPv4, "127.0.0.1"}}},
      {"eth0", NetworkInterfaceType::Ethernet, true,
       {{AddressFamily::IPv4, "10.0.0.5"}, {AddressFamily::IPv6, "fe80::1"}}},
      {"wlan0", NetworkInterfaceType::Wireless80211, true, {{AddressFamily::IPv4, "192.168.1.9"}}},
      {"eth1", NetworkInterfaceType::Ethernet, false, {{AddressFamily::IPv4, "172.16.0.2"}}},
  };
  EXPECT_EQ(DeviceUtils::GetLocalIP(0), "192.168.1.9");
  EXPECT_EQ(DeviceUtils::GetLocalIP(1), "fe80::1");
  profile->supportsIPv6 = false;
  // Without IPv6 support there is no value at all, whereas an empty interface list gives an empty
  // string; callers have to tell the two apart.
  EXPECT_EQ(DeviceUtils::GetLocalIP(1), std::nullopt);
  profile->networkInterfaces.clear();
  EXPECT_EQ(DeviceUtils::GetLocalIP(0), "");
}

}  // namespace
