// The locale store loading locale files and fonts from bundles built with
// the bundle builder, through the resource front end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "locale/LocaleCode.h"
#include "locale/Localization.h"
#include "platform/Log.h"
#include "resource/LoaderFixture.h"

using Oskrel::Locale::FormatArgs;
using Oskrel::Locale::Localization;
using platform::LogType;

namespace {

class LocalizationTest : public resource_test::LoaderFixture {
 protected:
  void SetUp() override {
    LoaderFixture::SetUp();
    Localization::ResetForTests();
    Localization::OnLocalize.Add([this] { ++events; });
    Author("ConfigBundle/bundle.txt", "[" + Rule("i18n", 2) + "," + Rule("Fonts", 2) + "]");
    Author("i18n/en.json", R"({"hello": "Hi {0}", "count": "{0:N0} coins", "bad": "{1}", "gone": null})");
    Author("i18n/jp.json", R"({"hello": "Konnichiwa {0}", "fontName": "fJP/Gothic"})");
    Author("i18n/array.json", R"(["hello"])");
    Author("i18n/nested.json", R"({"hello": "x", "n": 5})");
    Author("i18n/broken.json", R"({"hello": )");
    Author("i18n/blank.json", "  \n");
    Author("i18n/nofont.json", R"({"fontName": "fXX/Missing"})");
    Author("i18n/notfont.json", R"({"fontName": "fEN/readme"})");
    Author("Fonts/fEN/PassionOne-Regular.ttf", "font bytes");
    Author("Fonts/fEN/readme.txt", "not a font");
    Author("Fonts/fJP/Gothic.ttf", "font bytes");
    Start();
  }
  void TearDown() override {
    Localization::ResetForTests();
    LoaderFixture::TearDown();
  }
  static std::string Text(const std::string& key) { return Localization::Get(key).value_or("<null>"); }
  static std::string FontName() { return Localization::LocaleFont() ? Localization::LocaleFont()->Name() : "<none>"; }

  int events = 0;
};

TEST_F(LocalizationTest, NothingLoadedMissesEverything) {
  std::string v = "stale";
  EXPECT_FALSE(Localization::Ready());
  EXPECT_FALSE(Localization::TryGet("hello", v));
  EXPECT_EQ(v, "");
  EXPECT_EQ(Localization::Get("hello"), std::nullopt);
  EXPECT_EQ(Localization::Get("hello", FormatArgs{std::string("Ann")}), std::nullopt);
  EXPECT_FALSE(Localization::Reload());  // no current code yet
  EXPECT_EQ(Localization::LocaleCode(), "");
}

TEST_F(LocalizationTest, SettingTheCodeLoadsOnceAndReloadLoadsAgain) {
  platform::LogCapture log;
  Localization::SetLocaleCode("en");
  Localization::SetLocaleCode("en");
  EXPECT_EQ(events, 1);
  EXPECT_TRUE(Localization::Reload("en"));
  EXPECT_TRUE(Localization::Reload());
  EXPECT_EQ(events, 3);
  EXPECT_TRUE(Localization::Ready());
  EXPECT_EQ(Localization::LocaleCode(), "en");

  EXPECT_EQ(Localization::Get("hello", FormatArgs{std::string("Ann")}), "Hi Ann");
  EXPECT_EQ(Text("hello"), "Hi {0}");  // no arguments: unformatted
  EXPECT_EQ(Localization::Get("count", FormatArgs{std::int64_t{1234567}}), "1,234,567 coins");
  EXPECT_EQ(Localization::Get("missing", FormatArgs{std::string("Ann")}), std::nullopt);
  std::string v;
  EXPECT_TRUE(Localization::TryGet("gone", v));  // a null text is there, and null
  EXPECT_EQ(Localization::Get("gone"), std::nullopt);

  // The default font, announced at warning level with its text form (the
  // bundle builder keeps asset names in lower case).
  EXPECT_EQ(FontName(), "passionone-regular");
  EXPECT_TRUE(log.Contains(LogType::Warning,
                           "Load locale font Fonts/fEN/PassionOne-Regular succeed:passionone-regular (Engine.Font)"));

  // A font named by the file.
  Localization::SetLocaleCode("jp");
  EXPECT_EQ(FontName(), "gothic");
  EXPECT_EQ(Localization::Get("hello", FormatArgs{std::string("Ann")}), "Konnichiwa Ann");
}

TEST_F(LocalizationTest, BadPlaceholderGivesTheTextUnformattedWithALogLine) {
  Localization::SetLocaleCode("en");
  platform::LogCapture log;
  EXPECT_EQ(Localization::Get("bad", FormatArgs{std::string("only one")}), "{1}");
  EXPECT_TRUE(log.Contains(LogType::Error, "Localization.Get(\"bad\")"));
}

TEST_F(LocalizationTest, FailedLoads) {
  Localization::SetLocaleCode("en");
  struct Case {
    const char* code;
    bool loads;
    const char* error;     // a logged error fragment, or ""
    const char* codeAfter;
    const char* hello;     // the text of "hello" afterwards
    const char* font;
  };
  const Case cases[] = {
      {"xx", false, "Load locale file i18n/xx failed", "en", "Hi {0}", "passionone-regular"},
      {"broken", false, "Load locale file i18n/broken failed: not valid JSON", "en", "Hi {0}", "passionone-regular"},
      {"array", false, "Load locale file i18n/array failed: not a JSON object", "en", "Hi {0}", "passionone-regular"},
      {"nested", false, "Load locale file i18n/nested failed: member \"n\" is not a text", "en", "Hi {0}",
       "passionone-regular"},
      {"jp", true, "", "jp", "Konnichiwa {0}", "gothic"},
      // A missing font or an asset that is not one keeps the previous font.
      {"nofont", true, "Load locale file Fonts/fXX/Missing failed", "nofont", "<null>", "gothic"},
      {"notfont", true, "Load locale file Fonts/fEN/readme failed", "notfont", "<null>", "gothic"},
      // A blank file is an empty locale with the default font.
      {"blank", true, "", "blank", "<null>", "passionone-regular"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    platform::LogCapture log;
    int before = events;
    EXPECT_EQ(Localization::Reload(c.code), c.loads);
    EXPECT_EQ(events - before, c.loads ? 1 : 0);
    if (*c.error) EXPECT_TRUE(log.Contains(LogType::Error, c.error));
    else EXPECT_EQ(log.Count(LogType::Error), 0u);
    EXPECT_EQ(Localization::LocaleCode(), c.codeAfter);
    EXPECT_EQ(Text("hello"), c.hello);
    EXPECT_EQ(FontName(), c.font);
  }
}

TEST(LocaleCode, Table) {
  struct Case {
    int index;
    const char* code;
  } cases[] = {{0, "af"}, {6, "zh-CN"}, {10, "en"}, {22, "ja"}, {23, "ko"}, {40, "zh-hans"}, {41, "zh-hant"},
               {42, "en"}, {43, "en"}, {44, "en"}, {-1, "en"}, {39, "vi"}};
  for (const auto& c : cases) EXPECT_EQ(Oskrel::Locale::LocaleCode::GetCode(c.index), c.code) << c.index;
}

}  // namespace
