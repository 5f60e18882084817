// Watchers as scripts use them: the overload choice of OnValueChanged, the
// notify kinds, and an unset target.
#include <gtest/gtest.h>

#include "ViewFixture.h"

using namespace platform;
using namespace viewtest;

namespace {

class ViewWatcherTest : public ViewFixture {
 protected:
  void SetUp() override {
    auto label = Place("label", {100, 100});
    text = label->AddComponent<Text>();
    textWatcher = label->AddComponent<TextWatcher>();
    textWatcher->SetTarget(text);
    auto swatch = Place("swatch", {300, 100});
    image = swatch->AddComponent<Image>();
    colorWatcher = swatch->AddComponent<ColorWatcher>();
    colorWatcher->SetTarget(image);
    active = Place("panel", {500, 100})->AddComponent<ActiveWatcher>();
    follow = Place("marker", {700, 100})->AddComponent<FollowWatcher>();
    list = Place("list", {900, 100})->AddComponent<ListWatcher>();
    env->SetGlobal("text", textWatcher);
    env->SetGlobal("color", colorWatcher);
    env->SetGlobal("active", active);
    env->SetGlobal("follow", follow);
    env->SetGlobal("list", list);
    env->SetGlobal("anchor", root->transform());
  }
  std::string ColorText() const {
    Color c = image->color();
    return std::to_string(c.r).substr(0, 4) + "," + std::to_string(c.g).substr(0, 4) + "," +
           std::to_string(c.b).substr(0, 4) + "," + std::to_string(c.a).substr(0, 4);
  }

  std::shared_ptr<Text> text;
  std::shared_ptr<Image> image;
  std::shared_ptr<TextWatcher> textWatcher;
  std::shared_ptr<ColorWatcher> colorWatcher;
  std::shared_ptr<ActiveWatcher> active;
  std::shared_ptr<FollowWatcher> follow;
  std::shared_ptr<ListWatcher> list;
};

TEST_F(ViewWatcherTest, OverloadChoiceByLuaValue) {
  struct Case {
    const char* watcher;
    const char* value;
    std::function<std::string()> state;
    const char* expected;  // state after the call, or the error text
  };
  auto shown = [&] { return text->text(); };
  auto colour = [&] { return ColorText(); };
  auto act = [&] { return active->last; };
  auto fol = [&] { return follow->last; };
  auto lst = [&] { return list->last; };
  const std::string textErr = "invalid arguments to Test.View.TextWatcher.OnValueChanged!";
  const std::string activeErr = "invalid arguments to Test.View.ActiveWatcher.OnValueChanged!";
  const std::string colorErr = "invalid arguments to Test.View.ColorWatcher.OnValueChanged!";
  const Case cases[] = {
      {"text", "'hi'", shown, "text:hi"},
      {"text", "12", shown, "int:12"},
      {"text", "2.9", shown, "int:2"},    // the integer overload, truncated toward zero
      {"text", "-2.9", shown, "int:-2"},
      {"text", "nil", shown, "text:"},    // nil takes the text overload
      {"text", "0/0", shown, textErr.c_str()},  // no integer for NaN, infinity or out of range
      {"text", "math.huge", shown, textErr.c_str()},
      {"text", "2^40", shown, textErr.c_str()},
      {"text", "true", shown, textErr.c_str()},
      {"text", "{}", shown, textErr.c_str()},
      {"text", "anchor", shown, textErr.c_str()},
      {"active", "false", act, "bool:false"},
      {"active", "nil", act, activeErr.c_str()},  // a bool-only kind refuses nil
      {"active", "1", act, activeErr.c_str()},
      {"active", "'true'", act, activeErr.c_str()},
      {"color", "{r = 1, g = 0.5, b = 0}", colour, "1.00,0.50,0.00,1.00"},  // alpha defaults to 1
      {"color", "CS.Engine.Color(0, 0, 1, 0.25)", colour, "0.00,0.00,1.00,0.25"},
      {"color", "'red'", colour, colorErr.c_str()},
      {"follow", "anchor", fol, "transform:View"},
      {"follow", "nil", fol, "transform:null"},  // the object overload receives null
      {"list", "{'a', 'b', nil, 'c'}", lst, "list:a;b;"},  // read to the first nil
      {"list", "nil", lst, "list:null"},
  };
  for (const Case& c : cases) {
    std::string before = c.state();
    std::string err = ErrorOf(std::string(c.watcher) + ":OnValueChanged(" + c.value + ")");
    std::string expected = c.expected;
    if (expected.rfind("invalid arguments", 0) == 0) {
      EXPECT_NE(err.find(expected), std::string::npos) << c.watcher << " " << c.value << ": " << err;
      EXPECT_EQ(c.state(), before) << "no change on error: " << c.watcher << " " << c.value;
    } else {
      EXPECT_EQ(err, "") << c.watcher << " " << c.value;
      EXPECT_EQ(c.state(), expected) << c.watcher << " " << c.value;
    }
  }
}

TEST_F(ViewWatcherTest, NotifyTypeAndCommonMembers) {
  auto toggleObj = Place("toggle", {100, 500});
  auto tw = toggleObj->AddComponent<ToggleWatcher>();
  auto bw = Place("button", {300, 500})->AddComponent<ButtonWatcher>();
  auto plain = Place("group", {500, 500})->AddComponent<PlainWatcher>();
  env->SetGlobal("tw", tw);
  env->SetGlobal("bw", bw);
  env->SetGlobal("plain", plain);
  EXPECT_EQ(Eval("return table.concat({text.NotifyType, tw.NotifyType, bw.NotifyType, plain.NotifyType}, ',')"),
            "0,1,2,0");
  EXPECT_EQ(Eval("local W = CS.Oskrel.MVVM.ViewWatcher return W.kNotifyViewChanged .. ',' .. W.kNotifyAction"),
            "1,2");
  Eval("text.Path = 'title' text.Static = true");
  EXPECT_EQ(textWatcher->Path, "title");
  EXPECT_TRUE(textWatcher->Static);
}

TEST_F(ViewWatcherTest, UnsetOrDestroyedTargetIsANullReferenceForScripts) {
  auto orphan = Place("orphan", {100, 900})->AddComponent<TextWatcher>();
  env->SetGlobal("orphan", orphan);
  std::string err = ErrorOf("orphan:OnValueChanged('x')");
  EXPECT_NE(err.find("NullReferenceException"), std::string::npos) << err;
  EXPECT_NE(err.find("Test.View.TextWatcher.OnValueChanged"), std::string::npos) << err;

  DestroyImmediate(text);
  err = ErrorOf("text:OnValueChanged('x')");
  EXPECT_NE(err.find("NullReferenceException"), std::string::npos) << err;
}

}  // namespace
