// Two-way watchers: a push sets the control through its own setter and
// comes back through OnViewChanged (the echo); the player's edits reach
// OnViewChanged too.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ActionWatcherFixture.h"
#include "mvvm/watcher/TwoWayWatchers.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/MeshInputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "uigraphics/HpSlider.h"

namespace {

using namespace Oskrel::MVVM::Watcher;
using platform::Vector2;

class TwoWayWatchersTest : public actiontest::ActionWatcherFixture {
 protected:
  template <class W, class T>
  std::shared_ptr<T> Make(const char* name, Vector2 c, Vector2 size = {200, 20}) {
    auto go = Place(name, c, size);
    auto control = go->AddComponent<T>();
    Global("w", AddWatcher<W>(go, control));
    return control;
  }
};

TEST_F(TwoWayWatchersTest, PushSetsTheControlAndEchoesAndEditsComeBack) {
  struct Case {
    const char* kind;
    // Builds the control at a screen point; returns its state as text.
    std::function<std::function<std::string()>(Vector2)> make;
    const char* push;      // a Lua value
    const char* state;     // the control after the push
    const char* echo;      // noted by OnViewChanged for the push
    std::function<void(Vector2)> edit;  // the player's change
    const char* edited;    // noted for the edit
  };
  std::shared_ptr<platform::Dropdown> dd;
  std::shared_ptr<HpSlider> hp;
  std::shared_ptr<platform::InputField> field;
  std::shared_ptr<platform::MeshInputField> meshField;
  std::shared_ptr<platform::Slider> slider;
  std::shared_ptr<platform::Toggle> toggle;
  const std::vector<Case> cases = {
      {"DropdownValueWatcher",
       [&](Vector2 c) {
         dd = Make<DropdownValueWatcher, platform::Dropdown>("Dropdown", c);
         Global("dd", dd);
         Run("dd:AddOptions({'a', 'b', 'c'})");
         return std::function<std::string()>([&] { return std::to_string(dd->value()); });
       },
       "7", "2", "2", [&](Vector2) { dd->Choose(0); }, "0"},
      {"HpSliderValueWatcher",
       [&](Vector2 c) {
         hp = Make<HpSliderValueWatcher, HpSlider>("Hp", c);
         // The pointer is measured over the fill's parent.
         auto area = Place("Fill Area", c, {200, 20}, false, hp->gameObject());
         hp->SetFillRect(Rect(Place("Fill", c, {200, 20}, false, area)));
         return std::function<std::string()>([&] { return std::to_string(hp->value()).substr(0, 4); });
       },
       "0.5", "0.50", "0.50", [&](Vector2 c) { events->Click(c + Vector2{50, 0}); }, "0.75"},
      {"InputFieldValueWatcher",
       [&](Vector2 c) {
         field = Make<InputFieldValueWatcher, platform::InputField>("Name", c);
         return std::function<std::string()>([&] { return field->text(); });
       },
       "'Ada'", "Ada", "Ada", [&](Vector2) { field->Type("m"); }, "Adam"},
      {"MeshInputFieldValueWatcher",
       [&](Vector2 c) {
         meshField = Make<MeshInputFieldValueWatcher, platform::MeshInputField>("Chat", c);
         return std::function<std::string()>([&] { return meshField->text(); });
       },
       "'hi'", "hi", "hi", [&](Vector2) { meshField->Backspace(); }, "h"},
      {"SliderValueWatcher",
       [&](Vector2 c) {
         slider = Make<SliderValueWatcher, platform::Slider>("Volume", c);
         return std::function<std::string()>([&] { return std::to_string(slider->value()).substr(0, 4); });
       },
       "0.75", "0.75", "0.75", [&](Vector2 c) { events->Click(c - Vector2{50, 0}); }, "0.25"},
      {"ToggleValueWatcher",
       [&](Vector2 c) {
         toggle = Make<ToggleValueWatcher, platform::Toggle>("Mute", c, {100, 100});
         return std::function<std::string()>([&] { return std::string(toggle->isOn() ? "on" : "off"); });
       },
       "true", "on", "true", [&](Vector2 c) { events->Click(c); }, "false"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& k = cases[i];
    Vector2 c{200.f + 300.f * static_cast<float>(i % 3), 300.f + 400.f * static_cast<float>(i / 3)};
    auto state = k.make(c);
    Run("w.OnViewChanged = note");
    Run(std::string("w:OnValueChanged(") + k.push + ")");
    EXPECT_EQ(state(), k.state) << k.kind;
    EXPECT_EQ(Got(), k.echo) << k.kind;
    Run(std::string("w:OnValueChanged(") + k.push + ")");  // no change: no echo
    EXPECT_EQ(Got(), "") << k.kind;
    k.edit(c);
    EXPECT_EQ(Got(), k.edited) << k.kind;
    // Cleared: edits reach nothing.
    Run("w.OnViewChanged = nil");
    Run(std::string("w:OnValueChanged(") + k.push + ")");
    EXPECT_EQ(Got(), "") << k.kind;
  }
  EXPECT_EQ(log.Count(platform::LogType::Error), 0u);
}

TEST_F(TwoWayWatchersTest, AScriptAdjustingTheValueInOnViewChangedReEntersUntilItSettles) {
  auto slider = Make<SliderValueWatcher, platform::Slider>("Level", {540, 960});
  slider->SetMaxValue(10);
  slider->SetWholeNumbers(true);
  // Rounds every value up to a multiple of 3, one step per echo.
  Run("w.OnViewChanged = function(v) note(v) if v % 3 ~= 0 then w:OnValueChanged(v + 1) end end");
  Run("w:OnValueChanged(4)");
  EXPECT_EQ(Got(), "4.00;5.00;6.00");
  EXPECT_EQ(slider->value(), 6);
}

TEST_F(TwoWayWatchersTest, AnErrorInOnViewChangedReachesThePushWithTheControlSet) {
  auto toggle = Make<ToggleValueWatcher, platform::Toggle>("Sfx", {540, 960}, {100, 100});
  Run("w.OnViewChanged = function() error('no sound') end");
  EXPECT_NE(ErrorOf("w:OnValueChanged(true)").find("no sound"), std::string::npos);
  EXPECT_TRUE(toggle->isOn());
  EXPECT_ANY_THROW(events->Click({540, 960}));  // the player's edit: out through the click
  EXPECT_FALSE(toggle->isOn());
  Run("w.OnViewChanged = note");
  events->Click({540, 960});
  EXPECT_EQ(Got(), "true");
}

}  // namespace
