// The localized components' watchers as a Lua view pushes values to them.
#include <gtest/gtest.h>

#include "locale/LocalizedFixture.h"
#include "mvvm/watcher/LocalizedWatchers.h"
#include "platform/ui/Text.h"

namespace {

using namespace Oskrel::MVVM::Watcher;
using Oskrel::Locale::LocalizedText;

class LocalizedWatchersTest : public locale_test::LocalizedFixture {
 protected:
  void SetUp() override {
    LocalizedFixture::SetUp();
    Switch("en");
    auto go = platform::GameObject::Create("Label");
    text = go->AddComponent<platform::Text>();
    label = go->AddComponent<LocalizedText>();
    auto keys = go->AddComponent<LocalizedTextWatcher>();
    keys->SetTarget(label);
    auto args = go->AddComponent<LocalizedTextArgsWatcher>();
    args->SetTarget(label);
    env.SetGlobal("keys", keys);
    env.SetGlobal("args", args);
  }
  std::shared_ptr<platform::Text> text;
  std::shared_ptr<LocalizedText> label;
};

TEST_F(LocalizedWatchersTest, KeyListsAndArgumentValues) {
  struct Case {
    const char* push;
    const char* shown;
  } cases[] = {
      {"keys:OnValueChanged('welcome')", "Hello {0}"},
      {"args:OnValueChanged('Ann')", "Hello Ann"},
      {"args:OnValueChanged(5)", "Hello 5"},
      {"args:OnValueChanged(nil)", "Hello "},
      {"args:OnValueChanged({'Bo', 2})", "Hello Bo"},
      {"keys:OnValueChanged({'welcome', 5})", "Hello 5"},
      {"keys:OnValueChanged({'welcome'})", "Hello {0}"},  // as the key alone: arguments dropped
      {"keys:OnValueChanged({})", "Hello {0}"},           // nothing
      {"keys:OnValueChanged({7})", "[UNKNOWN]"},          // one non-text element: a null key
      {"keys:OnValueChanged('plain')", "Plain"},
      {"keys:OnValueChanged(nil)", "[UNKNOWN]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.push);
    env.DoString(c.push);
    EXPECT_EQ(text->text(), c.shown);
  }
  // A number before the arguments: the cast fails and the label stays.
  EXPECT_THROW(env.DoString("keys:OnValueChanged({5, 'x'})"), platform::lua::LuaError);
  EXPECT_EQ(text->text(), "[UNKNOWN]");
}

TEST_F(LocalizedWatchersTest, ImageAndPriceWatchersSetTheirKeys) {
  auto go = platform::GameObject::Create("Shop");
  go->AddComponent<platform::Text>();
  auto image = go->AddComponent<Oskrel::Locale::LocalizedImage>();
  auto price = go->AddComponent<Oskrel::LocalizedPrice>();
  auto iw = go->AddComponent<LocalizedImageWatcher>();
  iw->SetTarget(image);
  auto pw = go->AddComponent<LocalizedPriceWatcher>();
  pw->SetTarget(price);
  env.SetGlobal("iw", iw);
  env.SetGlobal("pw", pw);
  env.DoString("iw:OnValueChanged('icon') pw:OnValueChanged('gem_9')");
  EXPECT_EQ(image->Key(), "icon");
  EXPECT_EQ(image->SpriteKey(), "Common$icon_gold");
  EXPECT_EQ(price->ProductId(), "gem_9");
}

}  // namespace
