// Localization as scripts reach it.
#include <gtest/gtest.h>

#include "locale/Localization.h"
#include "platform/lua/LuaBind.h"
#include "resource/LoaderFixture.h"


using Oskrel::Locale::Localization;

namespace {

class LocalizationLuaTest : public resource_test::LoaderFixture {
 protected:
  void SetUp() override {
    LoaderFixture::SetUp();
    Localization::ResetForTests();
    Author("ConfigBundle/bundle.txt", "[" + Rule("i18n", 2) + "]");
    Author("i18n/en.json", R"({"hello": "Hi {0}, {1:N0} left", "plain": "{0}", "pair": "{0}-{1}"})");
    Start();
  }
  void TearDown() override {
    Localization::ResetForTests();
    LoaderFixture::TearDown();
  }
  std::string Eval(const std::string& code) {
    auto r = env.DoString(code);
    return r.empty() || r[0].IsNil() ? "nil" : r[0].As<std::string>();
  }
  platform::lua::LuaEnv env;
};

TEST_F(LocalizationLuaTest, CodeTextsArgumentsAndTheEvent) {
  EXPECT_EQ(Eval(R"(
    local L = CS.Oskrel.Locale.Localization
    local before = tostring(L.LocaleCode) .. tostring(L.Ready) .. tostring(L.Get('hello'))
    count = 0
    local function onLocalize() count = count + 1 end
    L.OnLocalize('+', onLocalize)
    L.LocaleCode = 'en'
    L.LocaleCode = 'en'
    L.Reload()
    L.OnLocalize('-', onLocalize)
    L.Reload('en')
    local ok, v = L.TryGet('hello')
    local miss, none = L.TryGet('nope')
    return table.concat({before, L.LocaleCode, tostring(count), tostring(ok), v, tostring(miss), none,
                         L.Get('hello', 'Ann', 1234.4), L.Get('hello'), L.Get('plain', true),
                         tostring(L.Get('nope', 1)), L.LocaleFile('jp'),
                         CS.Oskrel.Locale.LocaleCode.GetCode(40)}, '|'))"),
            "nilfalsenil|en|2|true|Hi {0}, {1:N0} left|false||Hi Ann, 1,234 left|Hi {0}, {1:N0} left|True|nil|"
            "i18n/jp|zh-hans");
}

// Arguments one by one: nil in between formats as null, up to eight are
// taken, a text whose placeholders the arguments do not fill comes back
// unformatted, and each call's text stands on its own.
TEST_F(LocalizationLuaTest, ArgumentsOneByOne) {
  Eval("CS.Oskrel.Locale.Localization.LocaleCode = 'en'");
  struct Case {
    const char* call;
    const char* expected;
  } cases[] = {
      {"L.Get('pair', nil, 5)", "-5"},
      {"L.Get('pair', 'a', 'b', nil, nil)", "a-b"},
      {"L.Get('pair', 1, 2, 3, 4, 5, 6, 7, 8)", "1-2"},
      {"L.Get('pair', 'only')", "{0}-{1}"},
      {"L.Get('pair', string.rep('x', 40), 1) .. L.Get('pair', 'y', 2)", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx-1y-2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    EXPECT_EQ(Eval(std::string("local L = CS.Oskrel.Locale.Localization return ") + c.call), c.expected);
  }
  EXPECT_EQ(Eval("local ok, e = pcall(CS.Oskrel.Locale.Localization.Get, 'pair', 1, 2, 3, 4, 5, 6, 7, 8, 9) "
                 "return tostring(e)"),
            "invalid arguments to Oskrel.Locale.Localization.Get!");
}

// An array of arguments formats as the same arguments given one by one;
// a table or function inside it formats as null, never a crash.
TEST_F(LocalizationLuaTest, AnArgumentArrayFormatsLikeTheArgumentsOneByOne) {
  Eval("CS.Oskrel.Locale.Localization.LocaleCode = 'en'");
  struct Case {
    const char* call;
    const char* expected;
  } cases[] = {
      {"L.Get('hello', {'Ann', 1234.4})", "Hi Ann, 1,234 left"},
      {"L.Get('hello', 'Ann', 1234.4)", "Hi Ann, 1,234 left"},
      {"L.Get('plain', {'Ann'})", "Ann"},
      {"L.Get('plain', {{1, 2}})", ""},
      {"L.Get('plain', {print})", ""},
      {"tostring(L.Get('nope', {'Ann'}))", "nil"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    EXPECT_EQ(Eval(std::string("local L = CS.Oskrel.Locale.Localization return ") + c.call), c.expected);
  }
  // Too few arguments in the array: the same outcome as one by one.
  EXPECT_EQ(Eval("local L = CS.Oskrel.Locale.Localization return L.Get('hello', {'Ann'})"),
            Eval("local L = CS.Oskrel.Locale.Localization return L.Get('hello', 'Ann')"));
}

}  // namespace
