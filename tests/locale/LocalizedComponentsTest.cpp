// Localized labels, images, prices and fonts over real labels, driven from Lua.
#include <gtest/gtest.h>

#include "LocalizedFixture.h"
#include "core/utils/Extension.h"
#include "locale/FontBehaviour.h"
#include "locale/LocalizedImage.h"
#include "locale/LocalizedPrice.h"
#include "locale/LocalizedText.h"
#include "platform/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/MeshText.h"
#include "platform/ui/RichMeshText.h"
#include "platform/ui/Text.h"

namespace {

using Oskrel::LocalizedPrice;
using Oskrel::Locale::LocalizedImage;
using Oskrel::Locale::LocalizedText;
using platform::GameObject;

class LocalizedComponentsTest : public locale_test::LocalizedFixture {
 protected:
  std::shared_ptr<LocalizedText> NewLabel(const std::string& name = "Label") {
    auto go = GameObject::Create(name);
    go->AddComponent<platform::Text>();
    auto label = go->AddComponent<LocalizedText>();
    env.SetGlobal("label", label);
    return label;
  }
  static std::string TextOf(const std::shared_ptr<platform::Component>& c) {
    return c->gameObject()->GetComponent<platform::Text>()->text();
  }
  void TearDown() override {
    LocalizedPrice::GetLocalizedPrice = nullptr;
    LocalizedFixture::TearDown();
  }
};

TEST_F(LocalizedComponentsTest, KeysAndArgumentsChooseTheText) {
  auto label = NewLabel();
  label->SetKey("welcome");
  EXPECT_EQ(TextOf(label), "");  // nothing loaded yet
  Switch("en");
  struct Case {
    const char* lua;
    const char* shown;
  } cases[] = {
      {"label.Key = 'welcome' label.Args = {'Ann'}", "Hello Ann"},
      {"label.Args = {}", "Hello {0}"},
      {"label.Args = nil", "Hello {0}"},
      {"label:Format('welcome', {5})", "Hello 5"},
      {"label.Key = 'plain' label.Args = {'unused'}", "Plain"},
      {"label.Args = nil label.Key = 'nope'", "[nope]"},
      {"label.Key = ''", "[UNKNOWN]"},
      {"label:Format(nil, {'x'})", "[UNKNOWN]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lua);
    env.DoString(c.lua);
    EXPECT_EQ(TextOf(label), c.shown);
  }
  EXPECT_EQ(Lua("label:Format('welcome', {'Ann', 7}) return label.Key .. #label.Args .. math.type(label.Args[2])"),
            "welcome2integer");
}

TEST_F(LocalizedComponentsTest, ArgumentsThatDoNotFitShowTheRawTextInRed) {
  Switch("en");
  auto label = NewLabel();
  platform::LogCapture log;
  env.DoString("label:Format('one', {'x'})");
  EXPECT_EQ(TextOf(label), "<color=red>{1}</color>");
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "Localize one with [x] failed"));
  // A key that is neither a text nor nil: the cast fails, the label keeps its text.
  EXPECT_THROW(env.DoString("label:Format(5, {'x'})"), platform::lua::LuaError);
  EXPECT_EQ(TextOf(label), "<color=red>{1}</color>");
}

TEST_F(LocalizedComponentsTest, AnObjectWithoutLabelLogsOnEveryRedrawUntilOneIsAdded) {
  Switch("en");
  auto go = GameObject::Create("Bare");
  platform::LogCapture log;
  auto label = go->AddComponent<LocalizedText>();
  label->SetKey("plain");
  const std::string error = "LocalizedText " + Extension::ScenePath(go) + LocalizedText::kNoLabel;
  EXPECT_EQ(log.Texts(platform::LogType::Error), (std::vector<std::string>{error, error}));
  auto mesh = go->AddComponent<platform::MeshText>();
  label->SetKey("welcome");
  EXPECT_EQ(mesh->text(), "Hello {0}");
  EXPECT_EQ(log.Count(platform::LogType::Error), 2u);
}

TEST_F(LocalizedComponentsTest, RichTextMeshIsTheLastChoice) {
  Switch("en");
  auto go = GameObject::Create("Rich");
  auto rich = go->AddComponent<platform::RichMeshText>();
  go->AddComponent<LocalizedText>()->SetKey("plain");
  EXPECT_EQ(rich->text(), "Plain");
}

TEST_F(LocalizedComponentsTest, ALocaleSwitchRedrawsOnlyEnabledLabelsAndImages) {
  Switch("en");
  auto on = NewLabel("On");
  auto off = NewLabel("Off");
  on->SetKey("plain");
  off->SetKey("plain");
  off->SetEnabled(false);
  auto imageGo = GameObject::Create("Flag");
  imageGo->AddComponent<platform::Image>();
  auto image = imageGo->AddComponent<LocalizedImage>();
  image->SetKey("icon");
  auto sprite = [&] {
    auto img = imageGo->GetComponent<platform::Image>();
    return img->enabled() && img->sprite() ? img->sprite()->Name() : std::string("<hidden>");
  };
  EXPECT_EQ(sprite(), "icon_gold");

  Switch("jp");
  EXPECT_EQ(TextOf(on), "Heibon");
  EXPECT_EQ(TextOf(off), "Plain");  // kept until enabled
  EXPECT_EQ(sprite(), "icon_gem");
  off->SetEnabled(true);
  EXPECT_EQ(TextOf(off), "Heibon");

  image->SetKey("welcome");  // its text is no sprite key: logged, nothing shown
  image->SetKey("nope");     // missing: cleared and hidden
  EXPECT_EQ(sprite(), "<hidden>");
}

TEST_F(LocalizedComponentsTest, FontsFollowTheLocaleAlsoAfterADisabledSwitch) {
  platform::LogCapture log;
  auto go = GameObject::Create("Title");
  auto text = go->AddComponent<platform::Text>();
  auto rich = go->AddComponent<platform::RichMeshText>();
  auto fonts = go->AddComponent<FontBehaviour>();
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "没有加载到本地化字体."));
  Switch("en");
  ASSERT_TRUE(text->font());
  EXPECT_EQ(text->font(), Oskrel::Locale::Localization::LocaleFont());
  EXPECT_EQ(rich->font(), Oskrel::Locale::Localization::LocaleFont());

  fonts->SetEnabled(false);
  Switch("jp");
  EXPECT_NE(text->font(), Oskrel::Locale::Localization::LocaleFont());
  fonts->SetEnabled(true);
  EXPECT_EQ(text->font(), Oskrel::Locale::Localization::LocaleFont());
  EXPECT_EQ(fonts->AppliedFont(), Oskrel::Locale::Localization::LocaleFont());

  // An object with neither label: skipped without a word.
  log.Clear();
  GameObject::Create("Empty")->AddComponent<FontBehaviour>();
  EXPECT_EQ(log.Count(platform::LogType::Error), 0u);
}

TEST_F(LocalizedComponentsTest, PriceCallbacksUpdateTheLabelUntilItIsDestroyed) {
  env.DoString(R"(
    queries = {}
    CS.Oskrel.LocalizedPrice.GetLocalizedPrice = function(id, cb) queries[#queries + 1] = id; pending = cb end)");
  auto go = GameObject::Create("Price");
  go->AddComponent<platform::Text>();
  auto price = go->AddComponent<LocalizedPrice>();
  EXPECT_EQ(Lua("return #queries"), "0");  // no product yet
  env.SetGlobal("price", price);
  env.DoString("price.ProductId = 'gem_1' price.ProductId = 'gem_1' pending('$0.99')");
  EXPECT_EQ(TextOf(price), "$0.99");
  env.DoString("pending('$1.99')");
  EXPECT_EQ(TextOf(price), "$1.99");
  EXPECT_EQ(Lua("return table.concat(queries, ',')"), "gem_1");

  platform::DestroyImmediate(go);
  platform::LogCapture log;
  env.DoString("pending('$2.99')");  // ignored
  EXPECT_EQ(log.Count(platform::LogType::Error), 0u);

  auto bare = GameObject::Create("NoLabel");
  auto p2 = bare->AddComponent<LocalizedPrice>();
  p2->SetProductId("gem_2");
  env.DoString("pending('$3')");
  EXPECT_TRUE(log.Contains(platform::LogType::Error,
                           "LocalizedPrice " + Extension::ScenePath(bare) + LocalizedPrice::kNoLabel));
}

TEST_F(LocalizedComponentsTest, APriceQueryAfterTheEnvironmentIsDisposedDoesNothing) {
  env.DoString("CS.Oskrel.LocalizedPrice.GetLocalizedPrice = function(id, cb) cb('$' .. id) end");
  auto go = GameObject::Create("Price");
  go->AddComponent<platform::Text>();
  auto price = go->AddComponent<LocalizedPrice>();
  price->SetProductId("5");
  EXPECT_EQ(TextOf(price), "$5");
  env.Dispose();
  platform::LogCapture log;
  price->SetProductId("6");
  EXPECT_EQ(TextOf(price), "$5");
  EXPECT_TRUE(log.Contains(platform::LogType::Error, platform::lua::kDisposedMessage));
}

}  // namespace
