#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "UiFixture.h"
#include "platform/Asset.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

using namespace platform;

namespace {

class WidgetTest : public uitest::UiFixture {};

TEST_F(WidgetTest, ToggleRaisesOncePerRealChange) {
  auto toggle = Place("t", {100, 100}, {50, 50})->AddComponent<Toggle>();
  std::vector<bool> seen;
  toggle->onValueChanged().AddListener([&](bool v) { seen.push_back(v); });
  toggle->SetIsOn(true);
  toggle->SetIsOn(true);  // no change, no event
  toggle->SetIsOnWithoutNotify(false);
  toggle->SetIsOn(false);  // already off
  toggle->Press();         // user click flips it
  toggle->SetInteractable(false);
  toggle->Press();  // ignored while not interactable
  EXPECT_EQ(seen, (std::vector<bool>{true, true}));
  EXPECT_TRUE(toggle->isOn());
}

TEST_F(WidgetTest, SliderClampsRoundsAndRaisesOnlyOnChange) {
  auto slider = Place("s", {540, 500}, {200, 20})->AddComponent<Slider>();
  slider->SetMaxValue(10);
  std::vector<float> seen;
  slider->onValueChanged().AddListener([&](float v) { seen.push_back(v); });
  struct Step {
    float set;
    float expected;
  };
  const Step steps[] = {{4, 4}, {4, 4}, {-3, 0}, {25, 10}, {10, 10}};
  for (const Step& s : steps) {
    slider->SetValue(s.set);
    EXPECT_EQ(slider->value(), s.expected) << s.set;
  }
  EXPECT_EQ(seen, (std::vector<float>{4, 0, 10}));

  // Whole numbers round half to even.
  seen.clear();
  slider->SetWholeNumbers(true);
  slider->SetValue(2.5f);
  slider->SetValue(3.5f);
  EXPECT_EQ(seen, (std::vector<float>{2, 4}));

  // Lowering the maximum below the value re-clamps and raises the slider's own event.
  seen.clear();
  slider->SetMaxValue(3);
  EXPECT_EQ(seen, (std::vector<float>{3}));
  slider->SetValueWithoutNotify(1);
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(slider->value(), 1);
}

TEST_F(WidgetTest, SliderFollowsTheDraggedPointer) {
  auto slider = Place("s", {540, 500}, {200, 20})->AddComponent<Slider>();
  Place("s/fill", {540, 500}, {200, 20}, slider->gameObject())->AddComponent<Image>();
  int raised = 0;
  slider->onValueChanged().AddListener([&](float) { ++raised; });
  events->PointerDown({490, 500});  // a quarter along
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  events->PointerMove({590, 500});
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  events->PointerMove({900, 500});  // beyond the end
  EXPECT_FLOAT_EQ(slider->value(), 1.f);
  events->PointerUp({900, 500});
  EXPECT_EQ(raised, 3);
}

TEST_F(WidgetTest, ThrowingListenerStopsTheRestAndLeavesThroughTheClick) {
  auto go = Place("b", {300, 300}, {100, 100});
  go->AddComponent<Image>();
  auto button = go->AddComponent<Button>();
  std::vector<int> calls;
  button->onClick().AddListener([&] { calls.push_back(1); });
  button->onClick().AddListener([&] {
    calls.push_back(2);
    throw std::runtime_error("boom");
  });
  button->onClick().AddListener([&] { calls.push_back(3); });
  EXPECT_THROW(events->Click({300, 300}), std::runtime_error);
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  // The event system is usable afterwards.
  button->onClick().RemoveAllListeners();
  int clicks = 0;
  button->onClick().AddListener([&] { ++clicks; });
  events->Click({300, 300});
  EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, TextMarksItsMeshOnlyForRealChangesAndBuildsAQuadPerGlyph) {
  auto text = Place("label", {540, 960}, {200, 50})->AddComponent<Text>();
  text->SetFontSize(20);
  text->SetText("ab c");
  text->Rebuild();
  EXPECT_EQ(text->Vertices().size(), 12u);  // three glyphs; the space draws nothing
  EXPECT_EQ(text->Indices().size(), 18u);
  EXPECT_FLOAT_EQ(text->preferredWidth(), 40.f);
  int builds = text->RebuildCount();
  text->SetText("ab c");
  EXPECT_FALSE(text->VerticesDirty());
  runtime.Tick(0.016f);  // the canvas phase rebuilds only dirty graphics
  EXPECT_EQ(text->RebuildCount(), builds);
  text->SetText("xyz");
  runtime.Tick(0.016f);
  EXPECT_EQ(text->RebuildCount(), builds + 1);
}

TEST_F(WidgetTest, TextTakesOnlyFontAssets) {
  auto text = Place("label", {540, 960}, {200, 50})->AddComponent<Text>();
  auto font = std::make_shared<RawAsset>("PassionOne-Regular", AssetKind::Font, "");
  auto notFont = std::make_shared<RawAsset>("clip", AssetKind::AudioClip, "");
  LogCapture log;
  text->SetFont(font);
  text->SetFont(notFont);
  EXPECT_EQ(text->font(), font);
  EXPECT_TRUE(log.Contains(LogType::Error, "clip is not a font"));
  text->SetFont(nullptr);
  EXPECT_EQ(text->font(), nullptr);
}

}  // namespace
