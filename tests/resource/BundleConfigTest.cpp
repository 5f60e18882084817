#include <gtest/gtest.h>

#include "platform/Log.h"
#include "resource/BundleConfig.h"
#include "resource/BundleDataItem.h"

namespace {

using namespace Quor::Resource::Bundle;

void UseRules(const std::string& doc) {
  BundleConfig::Reset();
  BundleDataItem::AppendResItems(BundleDataItem::DeserializeResItem(doc));
}

std::string Rule(const std::string& dir, int strategy, bool md5, const std::string& strip = "") {
  return R"({"DirPath":"Assets/BundleResources/)" + dir + R"(","Strategy":)" + std::to_string(strategy) +
         R"(,"UsedMD5":)" + (md5 ? "true" : "false") + R"(,"NameStrip":")" + strip + R"("})";
}

class BundleConfigTest : public ::testing::Test {
 protected:
  void TearDown() override { BundleConfig::Reset(); }
};

// Expected names are written out by hand, not computed with the code under test.
TEST_F(BundleConfigTest, GoldenNames) {
  struct Case {
    std::string rules;
    std::string path;
    bool strip;
    std::string expected;
  } cases[] = {
      {"[" + Rule("UI", 1, false) + "]", "UI/Panels/Login", false, "ui_panels@1"},
      {"[" + Rule("UI", 0, false) + "]", "UI/Panels/Login", false, "ui@1"},
      {"[" + Rule("UI", 2, false) + "]", "UI/Panels/Login", false, "ui_panels_login@2"},
      {"[" + Rule("UI", 1, true) + "]", "UI/Panels/Login", false, "35cb4995bd97ac9b02003535c981ea7e"},
      {"[" + Rule("UI", 0, true) + "]", "UI/Panels/Login", false, "4bfa4dbcfcb8fcab048cedd06654ac0c"},
      {"[" + Rule("UI", 2, true) + "]", "UI/Panels/Login", false, "9f3184cfcdbc2b842fa750a452aa0310"},
      {"[" + Rule("UI", 1, false) + "]", "Other/Thing", false, "e36f421d1779a95037b8044f73addd4a"},
      {"[]", "UI/Panels/Login", false, "e36f421d1779a95037b8044f73addd4a"},
      // Deepest rule wins; the rule folder and a subfolder land apart under Dir.
      {"[" + Rule("UI", 1, false) + "," + Rule("UI/Battle", 0, false) + "]", "UI/Battle/Boss/Hp", false,
       "ui_battle@1"},
      {"[" + Rule("UI/Battle", 0, false) + "," + Rule("UI", 1, false) + "]", "UI/Login", false, "ui@1"},
      {"[" + Rule("UI", 1, false) + "]", "UI/My Panels/Login", false, "ui_my_panels@1"},
      {"[" + Rule("UI", 1, false) + "]", "ui/panels/LOGIN", false, "ui_panels@1"},
      {"[" + Rule("UI/Sounds", 0, false, "[0-9]+") + "]", "UI/Sounds/Click", true, "ui_sounds@1"},
      {"[" + Rule("UI/Sounds2", 0, false, "[0-9]+") + "]", "UI/Sounds2/Click", true, "ui_sounds@1"},
      {"[" + Rule("UI/Sounds2", 0, false, "[0-9]+") + "]", "UI/Sounds2/Click", false, "ui_sounds2@1"},
      {"[" + Rule("UI/Sounds2", 0, false, "  ") + "]", "UI/Sounds2/Click", true, "ui_sounds2@1"},
      {"[" + Rule("Sounds", 1, false) + "]", "Sounds/Click", false, "sounds@1"},
      {"[" + Rule("UI", 1, false) + "]", "Login", false, "e36f421d1779a95037b8044f73addd4a"},
      // A rule holds its folder's contents only: not a longer name, not the folder itself.
      {"[" + Rule("UI", 1, false) + "]", "UIX/Panels/Login", false, "e36f421d1779a95037b8044f73addd4a"},
      {"[" + Rule("UI", 1, false) + "]", "UI", false, "e36f421d1779a95037b8044f73addd4a"},
  };
  for (const auto& c : cases) {
    UseRules(c.rules);
    EXPECT_EQ(BundleConfig::GetBundleName(c.path, c.strip, true), c.expected) << c.rules << " " << c.path;
  }
}

TEST_F(BundleConfigTest, TheFirstNameOfAPathIsKeptWhateverTheStripFlag) {
  UseRules("[" + Rule("UI/Sounds2", 0, false, "[0-9]+") + "]");
  EXPECT_EQ(BundleConfig::GetBundleName("UI/Sounds2/Click", true, true), "ui_sounds@1");
  EXPECT_EQ(BundleConfig::GetBundleName("UI/Sounds2/Click", false, true), "ui_sounds@1");
  // Not cached: the next call computes again.
  EXPECT_EQ(BundleConfig::GetBundleName("UI/Sounds2/Other", true, false), "ui_sounds@1");
  EXPECT_EQ(BundleConfig::GetBundleName("UI/Sounds2/Other", false, true), "ui_sounds2@1");
}

TEST_F(BundleConfigTest, NoBundleAndBadPatternsAreLoggedAndNotCached) {
  UseRules("[" + Rule("Raw", 3, false) + "," + Rule("UI", 0, false, "([") + "]");
  platform::LogCapture log;
  EXPECT_EQ(BundleConfig::GetBundleName("Raw/File", false, true), "");
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "bundleName == null! path: raw/file"));
  EXPECT_EQ(BundleConfig::GetBundleName("Raw/File", false, true), "");
  EXPECT_EQ(log.Count(platform::LogType::Error), 2u);
  EXPECT_EQ(BundleConfig::GetBundleName("UI/x", true, true), "ui@1");  // pattern fails: unstripped
  EXPECT_EQ(log.Count(platform::LogType::Error), 3u);
  EXPECT_EQ(BundleConfig::GetAssetName("UI/Panels/Login"), "ui/panels/login");
}

// The cached name itself: the same text GetBundleName gives, at one address
// however many names are cached after it; none for a NoBundle path.
TEST_F(BundleConfigTest, CachedNamesStayWhereTheyAreAsTheCacheGrows) {
  UseRules("[" + Rule("UI", 1, true) + "," + Rule("Raw", 3, false) + "]");
  const std::string& first = BundleConfig::CachedBundleName("UI/Panels/Login");
  const std::string* at = &first;
  const std::string copy = first;
  for (int i = 0; i < 3000; ++i) BundleConfig::CachedBundleName("UI/F" + std::to_string(i) + "/x");
  EXPECT_EQ(&BundleConfig::CachedBundleName("ui/panels/LOGIN"), at);
  EXPECT_EQ(*at, copy);
  EXPECT_EQ(BundleConfig::GetBundleName("UI/Panels/Other", false, true), copy);
  EXPECT_EQ(BundleConfig::GetBundleName("UI/F7/y", false, false), BundleConfig::CachedBundleName("UI/F7/x"));
  platform::LogCapture log;
  EXPECT_EQ(BundleConfig::CachedBundleName("Raw/File"), "");
  EXPECT_EQ(BundleConfig::CachedBundleName("Raw/File"), "");
  EXPECT_EQ(log.Count(platform::LogType::Error), 2u);  // computed again each time: not cached
}

TEST_F(BundleConfigTest, ParsingKeepsGoodElementsAndLogsBadOnes) {
  platform::LogCapture log;
  auto items = BundleDataItem::DeserializeResItem(R"([
    {"DirPath":"Assets/BundleResources/A","Strategy":"2","UsedMD5":"True"},
    {"DirPath":"Assets/BundleResources/B","UsedMD5":"fAlSe"},
    {"DirPath":"Assets/BundleResources/C","UsedMD5":1},
    {"DirPath":"Assets/BundleResources/D","Strategy":"two"},
    "not an object", 7,
    {"DirPath":"Assets/BundleResources/E","UsedMD5":false,"Other":"ignored"},
    {}
  ])");
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].Strategy, 2);
  EXPECT_TRUE(items[0].UsedMD5);
  EXPECT_EQ(items[1].Strategy, 1);  // defaults
  EXPECT_FALSE(items[1].UsedMD5);
  EXPECT_EQ(items[2].DirPath, "Assets/BundleResources/E");
  EXPECT_EQ(items[3].DirPath, "");
  EXPECT_TRUE(items[3].UsedMD5);
  auto errors = log.Texts(platform::LogType::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].rfind("出错了：DirPath,UsedMD5\n", 0), 0u);
  EXPECT_EQ(errors[1].rfind("出错了：DirPath,Strategy\n", 0), 0u);

  EXPECT_TRUE(BundleDataItem::DeserializeResItem("not json").empty());
  EXPECT_TRUE(BundleDataItem::DeserializeResItem("{}").empty());
}

TEST_F(BundleConfigTest, RulesTooShortToBeRelativeAreSkipped) {
  UseRules(R"([{"Strategy":0,"UsedMD5":false},{"DirPath":"Assets/UI","Strategy":0,"UsedMD5":false},)" +
           Rule("UI", 1, false) + "]");
  platform::LogCapture log;
  EXPECT_EQ(BundleConfig::GetBundleSetting().size(), 1u);
  EXPECT_EQ(log.Count(platform::LogType::Error), 2u);
  EXPECT_EQ(BundleConfig::GetBundleName("UI/a/b", false, true), "ui_a@1");
}

TEST_F(BundleConfigTest, SortsDeepestFirstAndResetTakesANewDocument) {
  UseRules("[" + Rule("AB", 1, false) + "," + Rule("A", 1, false) + "," + Rule("AC", 1, false) + "]");
  const auto& items = *BundleDataItem::BundleItems;
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].DirPath, "Assets/BundleResources/AC");
  EXPECT_EQ(items[1].DirPath, "Assets/BundleResources/AB");
  EXPECT_EQ(items[2].DirPath, "Assets/BundleResources/A");
  EXPECT_EQ(BundleConfig::GetBundleName("A/x/y", false, true), "a_x@1");
  UseRules("[" + Rule("A", 2, false) + "]");
  EXPECT_EQ(BundleConfig::GetBundleName("A/x/y", false, true), "a_x_y@2");
}

}  // namespace
