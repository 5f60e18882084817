#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/UiFixture.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "uigraphics/SliderTextValue.h"

using namespace platform;
using Quor::SliderTextValue;
using T = SliderTextValue::ProgressTitleType;

namespace {

class SliderTextValueTest : public uitest::UiFixture {
 protected:
  SliderTextValueTest() {
    go = Place("Slider", {540, 960}, {400, 40});
    go->SetActive(false);
    slider = go->AddComponent<Slider>();
    slider->SetMaxValue(200);
    label = Place("Label", {540, 900}, {200, 40})->AddComponent<Text>();
    value = go->AddComponent<SliderTextValue>();
    value->titleObject = label;
  }
  std::shared_ptr<GameObject> go;
  std::shared_ptr<Slider> slider;
  std::shared_ptr<Text> label;
  std::shared_ptr<SliderTextValue> value;
};

}  // namespace

TEST_F(SliderTextValueTest, LabelTable) {
  struct Case {
    T type;
    bool showMax;
    float min, max, value;
    const char* text;
  } cases[] = {
      {T::Percent, true, 0, 200, 50, "25%"},
      {T::Percent, true, 100, 200, 150, "75%"},  // the minimum is not taken into account
      {T::Percent, true, 0, 200, 199.9f, "99%"},
      {T::Percent, false, 0, 0, 0, "0%"},         // 0 of 0 is not NaN
      {T::Percent, false, 0, 200, 200, "100%"},
      {T::ValueAndMax, true, 0, 200, 200, "max"},
      {T::ValueAndMax, false, 0, 10, 2.5f, "2/10"},  // ties to even
      {T::ValueAndMax, false, 0, 10, 3.5f, "4/10"},
      {T::Value, false, 0, 10, 7.5f, "8"},
      {T::Max, false, 0, 10.5f, 1, "10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    value->titleType = c.type;
    value->showMax = c.showMax;
    slider->SetMinValue(c.min);
    slider->SetMaxValue(c.max);
    value->SetValue(c.value);
    EXPECT_EQ(label->text(), c.text);
  }
}

TEST_F(SliderTextValueTest, FollowsTheSliderWhileEnabled) {
  slider->SetValue(20);
  go->SetActive(true);
  EXPECT_EQ(label->text(), "20/200");
  slider->SetValue(40);
  EXPECT_EQ(label->text(), "40/200");
  value->SetEnabled(false);
  slider->SetValue(60);
  EXPECT_EQ(label->text(), "40/200");
  value->SetEnabled(true);
  EXPECT_EQ(label->text(), "60/200");
  EXPECT_EQ(slider->onValueChanged().ListenerCount(), 1u);
}

TEST_F(SliderTextValueTest, NoSliderLogsOnceAndNoLabelIsSkipped) {
  LogCapture logs;
  auto bare = Place("Bare", {10, 10}, {10, 10});
  bare->SetActive(false);
  auto v = bare->AddComponent<SliderTextValue>();
  v->titleObject = label;
  label->SetText("kept");
  bare->SetActive(true);
  v->SetValue();
  v->SetValue(3);
  EXPECT_EQ(label->text(), "kept");
  EXPECT_EQ(logs.Count(LogType::Error), 1u);

  value->titleObject = nullptr;
  go->SetActive(true);
  EXPECT_EQ(label->text(), "kept");
}

TEST_F(SliderTextValueTest, TheAuthoringCheckNamesTheObject) {
  value->titleObject = nullptr;
  LogCapture logs;
  EXPECT_THROW(value->OnValidate(), std::runtime_error);
  const std::string expected = "\xE3\x80\x90SliderTextValue\xE3\x80\x91variable titleObject is null.\nPath:";
  auto errors = logs.Texts(LogType::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind(expected, 0), 0u);
  EXPECT_NE(errors[0].find("Slider"), std::string::npos);
  EXPECT_NE(ComponentRegistry::Instance().Find("Quor.SliderTextValue"), nullptr);
}
