#include <gtest/gtest.h>

#include <fstream>

#include "core/EngineSetting.h"
#include "platform/Resources.h"
#include "support/TempFolder.h"

namespace {

class EngineSettingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EngineSetting::SetLoader(nullptr);
    platform::Resources::UnloadAll();
    platform::Resources::SetRoot(root.path());
  }
  void TearDown() override {
    platform::Resources::UnloadAll();
    EngineSetting::SetLoader(nullptr);
  }
  void WriteSetting(const std::string& json) {
    std::filesystem::create_directories(root / "Setting");
    std::ofstream(root / "Setting/EngineSetting.json") << json;
  }
  platform::testing::TempFolder root;
};

TEST_F(EngineSettingTest, LoadsTheBuiltInAssetAndKeepsChangesVisible) {
  WriteSetting(R"({"usedAssetBundle":true,"assetBundleEncrypt":false,"androidIdentifier":"com.quor.game"})");
  auto s = EngineSetting::Inst();
  EXPECT_TRUE(s->UsedAssetBundle());
  EXPECT_FALSE(s->AssetBundleEncrypt());
  EXPECT_TRUE(s->OpenGameUpdate());
  EXPECT_EQ(s->AndroidIdentifier(), "com.quor.game");

  int changes = 0;
  s->OnValueChange = [&] { ++changes; };
  s->SetUsedAssetBundle(true);  // equal: no change step
  EXPECT_EQ(changes, 0);
  s->SetOpenGameUpdate(false);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(EngineSetting::Inst(), s);  // loaded again: the same asset
  EXPECT_FALSE(EngineSetting::Inst()->OpenGameUpdate());
}

TEST_F(EngineSettingTest, MissingAssetGivesOneDefaultsObjectThatKeepsItsChanges) {
  auto s = EngineSetting::Inst();
  EXPECT_FALSE(s->UsedAssetBundle());
  EXPECT_TRUE(s->AssetBundleEncrypt());
  EXPECT_TRUE(s->AssetBundleStripEngineVersion());
  EXPECT_EQ(s->AndroidTargetArchitectures(), 3);
  int changes = 0;
  s->OnValueChange = [&] { ++changes; };
  s->SetUsedAssetBundle(true);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(EngineSetting::Inst(), s);
  EXPECT_TRUE(EngineSetting::Inst()->UsedAssetBundle());
}

TEST_F(EngineSettingTest, MalformedAssetFallsBackToDefaults) {
  WriteSetting(R"({"usedAssetBundle":"yes"})");
  EXPECT_FALSE(EngineSetting::Inst()->UsedAssetBundle());
}

}  // namespace
