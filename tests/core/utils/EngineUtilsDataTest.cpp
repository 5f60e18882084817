// Stored settings, custom data files and the sweeps of EngineUtils.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/utils/EngineUtils.h"
#include "core/utils/Errors.h"
#include "platform/DeviceProfile.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Quor::Utils::EngineUtils;

std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class EngineUtilsDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root_ / "persistent");
    platform::DeviceProfile p;
    p.persistentDataPath = (root_ / "persistent").string();
    profile_.emplace(std::move(p));
  }
  void TearDown() override { profile_.reset(); }
  fs::path CustomDir() const { return root_ / "persistent" / "CustomData"; }

  platform::testing::TempFolder tmp_;
  const fs::path root_ = tmp_.path();
  std::optional<platform::ScopedDeviceProfile> profile_;
};

TEST_F(EngineUtilsDataTest, CustomDataRoundTrip) {
  EXPECT_EQ(EngineUtils::CustomDataPath(), CustomDir().string());
  EXPECT_EQ(EngineUtils::GetCustomData("missing", "x"), Bytes("x"));
  EXPECT_TRUE(EngineUtils::GetCustomData("missing").empty());

  EXPECT_TRUE(EngineUtils::SetCustomData("save1", Bytes(std::string("a\0b", 3))));
  EXPECT_EQ(EngineUtils::GetCustomData("save1", "x"), Bytes(std::string("a\0b", 3)));
  EXPECT_TRUE(EngineUtils::SetCustomData("save1", Bytes("new")));  // replaced whole
  EXPECT_EQ(ReadFile(CustomDir() / "save1"), "new");

  EXPECT_FALSE(EngineUtils::SetCustomData("nothing", std::nullopt));
  EXPECT_FALSE(fs::exists(CustomDir() / "nothing"));

  EXPECT_TRUE(EngineUtils::AppendAllText("log", "first"));
  EXPECT_TRUE(EngineUtils::AppendAllText("log", "second"));
  EXPECT_FALSE(EngineUtils::AppendAllText("log", std::nullopt));
  EXPECT_EQ(ReadFile(CustomDir() / "log"), "\nfirst\nsecond");

  // Inner "/" segments pass, but only CustomData itself is created.
  platform::LogCapture log;
  EXPECT_FALSE(EngineUtils::SetCustomData("sub/x", Bytes("v")));
  fs::create_directories(CustomDir() / "sub");
  EXPECT_TRUE(EngineUtils::SetCustomData("sub/x", Bytes("v")));
  EXPECT_EQ(EngineUtils::GetCustomData("sub/x"), Bytes("v"));
}

TEST_F(EngineUtilsDataTest, HostileKeysAreRefused) {
  fs::create_directories(CustomDir());
  std::ofstream(root_ / "persistent" / "secret") << "outside";
  for (const char* key : {"../secret", "/etc/passwd", "a\\b", "C:x", "", "./x", "a/../../secret"}) {
    platform::LogCapture log;
    SCOPED_TRACE(key);
    EXPECT_EQ(EngineUtils::GetCustomData(key, "d"), Bytes("d"));
    EXPECT_FALSE(EngineUtils::SetCustomData(key, Bytes("pwned")));
    EXPECT_FALSE(EngineUtils::AppendAllText(key, "pwned"));
    EXPECT_GE(log.Count(platform::LogType::Error), 1u);
  }
  EXPECT_EQ(ReadFile(root_ / "persistent" / "secret"), "outside");
  EXPECT_TRUE(fs::is_empty(CustomDir()));
}

TEST_F(EngineUtilsDataTest, PlayerDataOverStoredSettings) {
  platform::PlayerPrefs::OpenInMemory();
  EXPECT_EQ(EngineUtils::GetPlayerData("PlayerLanguage"), "");
  EXPECT_EQ(EngineUtils::GetPlayerData("PlayerLanguage", "en"), "en");
  EngineUtils::SetPlayerData("PlayerLanguage", "jp");
  EngineUtils::SetPlayerData("openid", "abc");
  EXPECT_EQ(EngineUtils::GetPlayerData("PlayerLanguage", "en"), "jp");
  EngineUtils::CleanPlayerData();
  EXPECT_EQ(EngineUtils::GetPlayerData("PlayerLanguage", "en"), "en");
  EXPECT_FALSE(platform::PlayerPrefs::HasKey("openid"));
  platform::PlayerPrefs::Close();
}

TEST_F(EngineUtilsDataTest, SweepsLogTheirTimeAndShellIsRefused) {
  platform::LogCapture log;
  EngineUtils::CollectGarbage();
  EngineUtils::ResourcesUnloadUnusedAssets();
  auto lines = log.Texts(platform::LogType::Log);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("CollectGarbage! use ", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind("ResourcesUnloadUnusedAssets! use ", 0), 0u) << lines[1];
  for (const auto& l : lines) EXPECT_EQ(l.substr(l.size() - 3), " ms");

  EngineUtils::QuitGame();
  EXPECT_EQ((*profile_)->record.quitRequests, 1);
  EXPECT_THROW(EngineUtils::OpenFile("notes.txt"), Quor::NotSupportedError);
}

}  // namespace
