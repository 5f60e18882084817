#pragma once
// Two locales with texts, an image key and a font each, an atlas for the
// image keys, and a Lua environment to drive the labels from.

#include <memory>
#include <string>

#include "locale/Localization.h"
#include "platform/GameObject.h"
#include "platform/lua/LuaBind.h"
#include "platform/lua/LuaEnv.h"
#include "resource/LoaderFixture.h"
#include "support/LuaText.h"

namespace locale_test {

class LocalizedFixture : public resource_test::LoaderFixture {
 protected:
  void SetUp() override {
    LoaderFixture::SetUp();
    Oskrel::Locale::Localization::ResetForTests();
    Author("ConfigBundle/bundle.txt",
           "[" + Rule("i18n", 2) + "," + Rule("Fonts", 2) + "," + Rule("Atlas", 2) + "]");
    Author("i18n/en.json",
           R"({"welcome": "Hello {0}", "one": "{1}", "plain": "Plain", "icon": "Common$icon_gold",
               "fontName": "fEN/PassionOne-Regular"})");
    Author("i18n/jp.json",
           R"({"welcome": "Konnichiwa {0}", "plain": "Heibon", "icon": "Common$icon_gem", "fontName": "fJP/Gothic"})");
    Author("Fonts/fEN/PassionOne-Regular.ttf", "font bytes");
    Author("Fonts/fJP/Gothic.ttf", "font bytes");
    Author("Atlas/Common.atlas.json", R"({"sprites":["icon_gold","icon_gem"]})");
    Start();
  }
  void TearDown() override {
    Oskrel::Locale::Localization::ResetForTests();
    LoaderFixture::TearDown();
  }
  static void Switch(const std::string& code) { Oskrel::Locale::Localization::SetLocaleCode(code); }
  std::string Lua(const std::string& code) { return quortest::FirstText(env, code); }

  platform::lua::LuaEnv env;
};

}  // namespace locale_test
