#include "hotupdate/Version.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "hotupdate/VersionFiles.h"
#include "platform/DeviceProfile.h"
#include "platform/Log.h"
#include "resource/ResPathMgr.h"
#include "support/DeviceFolders.h"
#include "support/TempFolder.h"

using Quor::HotUpdate::Version;
namespace VersionFiles = Quor::HotUpdate::VersionFiles;

namespace {

TEST(Version, ParsesTheFirstThreeParts) {
  struct Case {
    std::string text;
    std::string string;
    int main, sub, fix;
    bool logsError;
  };
  const Case cases[] = {
      {"1.2.3", "1.2.3", 1, 2, 3, false},
      {"1.2.3\n", "1.2.3", 1, 2, 3, false},
      {" 1.2.3\r\n", "1.2.3", 1, 2, 3, false},
      {"1.2.3.7", "1.2.3.7", 1, 2, 3, false},
      {"1..3", "1..3", 1, 0, 3, false},
      {"1. 2 .3", "1. 2 .3", 1, 2, 3, false},  // white space around the digits
      {"10.20.300", "10.20.300", 10, 20, 300, false},
      {"1.2", "1.2", 1, 2, 0, true},
      {"", "", 0, 0, 0, true},
      {"abc", "abc", 0, 0, 0, true},
      {"1.x.3", "1.x.3", 1, 0, 3, true},
      {"1.2.3-b", "1.2.3-b", 1, 2, 0, true},
      {"1.99999999999.3", "1.99999999999.3", 1, 0, 3, true},
  };
  for (const Case& c : cases) {
    platform::LogCapture log;
    Version v(c.text);
    EXPECT_EQ(v.String, c.string) << c.text;
    EXPECT_EQ(v.Main, c.main) << c.text;
    EXPECT_EQ(v.Sub, c.sub) << c.text;
    EXPECT_EQ(v.Fix, c.fix) << c.text;
    EXPECT_EQ(log.Contains(platform::LogType::Error, "Invalid version text: " + c.string), c.logsError)
        << c.text;
  }
}

TEST(Version, ReadableServerTexts) {
  for (const char* ok : {"1.2.3", "0.0.0", "1..3", "1.2.3.7", "1.2.3.", "10.20.2147483647"})
    EXPECT_TRUE(Version::IsReadable(ok)) << ok;
  for (const char* bad : {"", "1.2", "1.2.3-b", "1.2.3./../x", "1.2.3/..", " 1.2.3", "1.2.3\n", "+1.2.3",
                          "-1.2.3", "1.2.2147483648", "1.2.x", "1,2,3", "\xef\xbc\x91.2.3"})
    EXPECT_FALSE(Version::IsReadable(bad)) << bad;
}

TEST(Version, NeedUpdateFromOneTwoThree) {
  Version local("1.2.3");
  struct Case {
    const char* remote;
    bool need;
  };
  const Case cases[] = {{"1.2.4", true},  {"1.3.0", true},  {"1.10.0", true}, {"1.3.0.9", true},
                        {"1.2.3", false}, {"1.2.2", false}, {"1.1.9", false}, {"2.0.0", false},
                        {"0.9.9", false}, {"1.1.99", false}};
  for (const Case& c : cases) {
    Version remote(c.remote);
    EXPECT_EQ(Version::NeedUpdate(&local, &remote), c.need) << c.remote;
  }
  EXPECT_FALSE(Version::NeedUpdate(&local, nullptr));
  EXPECT_FALSE(Version::NeedUpdate(nullptr, &local));
}

TEST(Version, OrderComparesNumbersAndLessOrEqualNeedsTheSameObject) {
  Version a("1.2.3"), b("1.2.3"), c("1.2.10"), d("1.10.0"), e("2.0.0");
  EXPECT_TRUE(Version::LessOrEqual(a, a));
  EXPECT_FALSE(Version::LessOrEqual(a, b));  // equal numbers, distinct objects
  EXPECT_FALSE(Version::Less(a, b));
  EXPECT_TRUE(Version::Less(a, c));  // numbers, not text
  EXPECT_TRUE(Version::Less(c, d));
  EXPECT_TRUE(Version::Less(d, e));
  EXPECT_FALSE(Version::Less(e, d));
  EXPECT_TRUE(Version::LessOrEqual(a, e));
  EXPECT_FALSE(Version::LessOrEqual(e, a));
}

class VersionFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device.emplace(dir.path());
    persistent = device->persistent;
    package = device->package;
  }
  void TearDown() override { device.reset(); }
  static std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  platform::testing::TempFolder dir;
  std::filesystem::path persistent, package;
  std::optional<testsupport::DeviceFolders> device;
};

TEST_F(VersionFilesTest, LocalVersionPrefersThePersistentFile) {
  std::ofstream(package / "version.txt") << "1.0.0\n";
  auto packaged = Version::GetLocalVersion();
  ASSERT_TRUE(packaged);
  EXPECT_EQ(packaged->String, "1.0.0");

  ASSERT_TRUE(VersionFiles::WriteLocalVersion("1.2.5\n"));
  EXPECT_EQ(Read(persistent / "version.txt"), "1.2.5\n");  // as given; readers trim
  auto local = Version::GetLocalVersion();
  ASSERT_TRUE(local);
  EXPECT_EQ(local->String, "1.2.5");
  EXPECT_EQ(local->Fix, 5);
  auto inApp = Version::GetInAppVersion();
  ASSERT_TRUE(inApp);
  EXPECT_EQ(inApp->String, "1.0.0");

  ASSERT_TRUE(VersionFiles::WriteLocalVersion("1.3.0"));  // replaced whole
  EXPECT_EQ(Version::GetLocalVersion()->String, "1.3.0");
}

TEST_F(VersionFilesTest, AVersionFileOfRandomBytesIsRefusedNamingTheFile) {
  std::ofstream(package / "version.txt", std::ios::binary) << "\xff\x13\x80garbage";
  std::ofstream(persistent / "version.txt", std::ios::binary) << "1.2.\xc0\xaf";
  platform::LogCapture log;
  EXPECT_EQ(Version::GetLocalVersion(), nullptr);
  EXPECT_EQ(Version::GetInAppVersion(), nullptr);
  EXPECT_TRUE(log.Contains(platform::LogType::Error,
                           "GetLocalVersion: version.txt is not UTF-8 text (invalid byte at offset 4)"));
  EXPECT_TRUE(log.Contains(platform::LogType::Error,
                           "GetInAppVersion: version.txt is not UTF-8 text (invalid byte at offset 0)"));
}

TEST_F(VersionFilesTest, TransferredVersionIsStoredTrimmed) {
  EXPECT_FALSE(VersionFiles::ReadTransferredVersion().has_value());
  ASSERT_TRUE(VersionFiles::WriteTransferredVersion("  1.0.4\r\n"));
  EXPECT_EQ(Read(persistent / "transfered_version.txt"), "1.0.4");
  EXPECT_EQ(VersionFiles::ReadTransferredVersion().value_or(""), "1.0.4");
}

TEST_F(VersionFilesTest, MissingFilesAndRootsAreReportedNotThrown) {
  platform::LogCapture log;
  EXPECT_EQ(Version::GetLocalVersion(), nullptr);
  EXPECT_EQ(Version::GetInAppVersion(), nullptr);
  EXPECT_GE(log.Count(platform::LogType::Error), 2u);

  platform::DeviceProfile::Current().persistentDataPath.clear();
  EXPECT_FALSE(VersionFiles::WriteLocalVersion("1.2.3"));
  EXPECT_FALSE(VersionFiles::WriteTransferredVersion("1.2.3"));
  EXPECT_FALSE(VersionFiles::ReadTransferredVersion().has_value());
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "write refused: version.txt"));
}

}  // namespace
