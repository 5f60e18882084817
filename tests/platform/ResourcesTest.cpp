#include "platform/Resources.h"

#include <gtest/gtest.h>

#include "platform/Files.h"
#include "platform/Log.h"
#include "support/TempFolder.h"

using namespace platform;
using platform::testing::TempFolder;

namespace {

class TestSetting : public DataAsset {
  QUOR_OBJECT(TestSetting, "Test.TestSetting", DataAsset)
 public:
  bool usedAssetBundle = false;
  bool openGameUpdate = true;
  int architectures = 3;
  std::string identifier = "com.example.game";
};

class DrawAnim : public DataAsset {
  QUOR_OBJECT(DrawAnim, "Test.Anim.DrawAnim", DataAsset)
 public:
  float speed = 1;
};

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataAssetTypes::Register<TestSetting>([](TestSetting& s, const nlohmann::json& j) {
      ReadField(j, "usedAssetBundle", s.usedAssetBundle);
      ReadField(j, "openGameUpdate", s.openGameUpdate);
      ReadField(j, "androidTargetArchitectures", s.architectures);
      ReadField(j, "androidIdentifier", s.identifier);
    });
    DataAssetTypes::Register<DrawAnim>([](DrawAnim& a, const nlohmann::json& j) { ReadField(j, "speed", a.speed); });
    Resources::SetRoot(root.path());
  }
  void TearDown() override {
    Resources::UnloadAll();
    Resources::SetRoot({});
  }
  void Put(const std::string& rel, const std::string& text) {
    ASSERT_TRUE(Files::EnsureParentDirectory(root / rel));
    ASSERT_TRUE(Files::WriteAllText(root / rel, text));
  }
  TempFolder root;
};

}  // namespace

TEST_F(ResourcesTest, LoadsFieldsKeepsDefaultsAndReturnsTheSameObject) {
  Put("Setting/EngineSetting.json", R"({"usedAssetBundle": true, "androidTargetArchitectures": 5})");
  auto s = Resources::Load<TestSetting>("Setting/EngineSetting");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Name(), "EngineSetting");
  EXPECT_TRUE(s->usedAssetBundle);
  EXPECT_EQ(s->architectures, 5);
  EXPECT_TRUE(s->openGameUpdate);  // absent: the default
  EXPECT_EQ(s->identifier, "com.example.game");

  s->openGameUpdate = false;
  auto again = Resources::Load<TestSetting>("Setting/EngineSetting");
  EXPECT_EQ(again, s);
  EXPECT_FALSE(again->openGameUpdate);  // changes stay visible while loaded
  EXPECT_EQ(Resources::Load("Setting/EngineSetting", DataAsset::StaticType()), s);
}

TEST_F(ResourcesTest, MissingAndOtherTypesAreNullWithoutAnError) {
  Put("Anim/Fade.json", R"({"$type": "Test.Anim.DrawAnim", "speed": 2})");
  LogCapture cap;
  EXPECT_FALSE(Resources::Load<TestSetting>("AdManagerSettings"));
  EXPECT_FALSE(Resources::Load<TestSetting>("Anim/Fade"));
  auto anim = Resources::Load("Anim/Fade", DataAsset::StaticType());  // named by its document
  ASSERT_TRUE(anim);
  EXPECT_EQ(anim->GetType().fullName, "Test.Anim.DrawAnim");
  EXPECT_FALSE(Resources::Load<TestSetting>("Anim/Fade"));  // cached, still the other type
  EXPECT_EQ(cap.Count(LogType::Error), 0u);

  // A resource that appears later is found on the next load.
  Put("AdManagerSettings.json", "{}");
  EXPECT_TRUE(Resources::Load<TestSetting>("AdManagerSettings"));
}

TEST_F(ResourcesTest, MalformedDocumentsLogAClearErrorAndGiveNull) {
  struct Case {
    const char* text;
    const char* why;
  } cases[] = {
      {R"({"usedAssetBundle": tru)", "malformed JSON"},
      {"", "malformed JSON"},
      {"[1, 2]", "not a JSON object"},
      {R"({"usedAssetBundle": "yes"})", "bad field"},
      // Numbers an int cannot hold (the conversion itself was undefined).
      {R"({"androidTargetArchitectures": 4.6e97})", "\"androidTargetArchitectures\" is out of range: 4.6e+97"},
      {R"({"androidTargetArchitectures": 2147483648})", "is out of range"},
      {R"({"androidTargetArchitectures": -9223372036854775808})", "is out of range"},
      {R"({"androidTargetArchitectures": 1e400})", "malformed JSON"},
      {R"({"$type": 7})", "\"$type\" is not a text"},
      {R"({"$type": "Nope.Missing"})", "unknown data-asset type"},
  };
  for (const auto& c : cases) {
    Put("Setting/Bad.json", c.text);
    LogCapture cap;
    EXPECT_FALSE(Resources::Load<TestSetting>("Setting/Bad")) << c.text;
    EXPECT_TRUE(cap.Contains(LogType::Error, "Resources.Load(\"Setting/Bad\")")) << c.text;
    EXPECT_TRUE(cap.Contains(LogType::Error, c.why)) << c.text;
  }
  // A failure is not remembered: the mended document loads.
  Put("Setting/Bad.json", R"({"usedAssetBundle": true})");
  auto s = Resources::Load<TestSetting>("Setting/Bad");
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->usedAssetBundle);
}

TEST_F(ResourcesTest, AnUnregisteredTypeAndPathsOutsideTheRootAreRefused) {
  class Unregistered : public DataAsset {
    QUOR_OBJECT(Unregistered, "Test.Unregistered", DataAsset)
  };
  Put("Plain.json", "{}");
  ASSERT_TRUE(Files::WriteAllText(root.path().parent_path() / "outside.json", "{}"));
  LogCapture cap;
  EXPECT_FALSE(Resources::Load<Unregistered>("Plain"));
  EXPECT_TRUE(cap.Contains(LogType::Error, "not a registered data-asset type"));
  EXPECT_FALSE(Resources::Load<TestSetting>("../outside"));
  EXPECT_FALSE(Resources::Load<TestSetting>("/etc/hostname"));
  EXPECT_TRUE(cap.Contains(LogType::Error, "JoinUnderRoot refused"));
  std::filesystem::remove(root.path().parent_path() / "outside.json");
}

TEST_F(ResourcesTest, LoadAllSortsByNameAcrossSubfoldersAndSharesIdentity) {
  Put("RichTextDrawAnims/zoom.json", R"({"$type": "DrawAnim", "speed": 3})");
  Put("RichTextDrawAnims/b/appear.json", R"({"speed": 1})");
  Put("RichTextDrawAnims/bounce.json", R"({"speed": 2})");
  Put("RichTextDrawAnims/setting.json", R"({"$type": "Test.TestSetting"})");
  Put("RichTextDrawAnims/notes.txt", "not a resource");
  Put("Other/outside.json", R"({"speed": 9})");
  auto bounce = Resources::Load<DrawAnim>("RichTextDrawAnims/bounce");

  auto all = Resources::LoadAll<DrawAnim>("RichTextDrawAnims/");
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->Name(), "appear");
  EXPECT_EQ(all[1]->Name(), "bounce");
  EXPECT_EQ(all[2]->Name(), "zoom");
  EXPECT_EQ(all[1], bounce);
  EXPECT_EQ(all[2]->speed, 3);
  EXPECT_EQ(Resources::Load<DrawAnim>("RichTextDrawAnims/b/appear"), all[0]);

  EXPECT_EQ(Resources::LoadAll<DrawAnim>("").size(), 4u);
  EXPECT_TRUE(Resources::LoadAll<DrawAnim>("Missing").empty());
}

TEST_F(ResourcesTest, UnloadingFreesOnlyWhatNobodyHolds) {
  Put("a.json", "{}");
  Put("b.json", "{}");
  auto held = Resources::Load<TestSetting>("a");
  std::weak_ptr<TestSetting> dropped = Resources::Load<TestSetting>("b");
  int calls = Resources::UnloadUnusedAssetsCalls();
  EXPECT_EQ(Resources::UnloadUnusedAssets(), 1u);
  EXPECT_EQ(Resources::UnloadUnusedAssetsCalls(), calls + 1);
  EXPECT_TRUE(dropped.expired());
  EXPECT_EQ(Resources::Load<TestSetting>("a"), held);

  Resources::UnloadAsset(held);
  EXPECT_TRUE(IsNull(held));
  auto fresh = Resources::Load<TestSetting>("a");
  ASSERT_TRUE(fresh);
  EXPECT_NE(fresh, held);
}

TEST_F(ResourcesTest, DataAssetsCanBeMadeInMemoryWithTheirDefaults) {
  auto s = DataAssetTypes::Create<TestSetting>();
  ASSERT_TRUE(s);
  EXPECT_FALSE(s->usedAssetBundle);
  EXPECT_EQ(s->architectures, 3);
  EXPECT_EQ(DataAssetTypes::Create("DrawAnim")->GetType().fullName, "Test.Anim.DrawAnim");
  EXPECT_FALSE(DataAssetTypes::Create("Nope"));
  EXPECT_EQ(Resources::LoadedCount(), 0u);  // made, not loaded
}

namespace {
class SelfReading : public DataAsset {
  QUOR_OBJECT(SelfReading, "Test.SelfReading", DataAsset)
 public:
  int count = 1;
  void ReadJson(const nlohmann::json& j) { ReadField(j, "count", count); }
};
}  // namespace

TEST_F(ResourcesTest, ATypeThatReadsItselfNeedsNoRegistration) {
  Put("Self.json", R"({"count": 4})");
  EXPECT_FALSE(DataAssetTypes::Find("Test.SelfReading"));
  auto s = Resources::Load<SelfReading>("Self");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->count, 4);
  EXPECT_EQ(DataAssetTypes::Create<SelfReading>()->count, 1);
}
