// The dropdown, the two input fields and the UI particle emitter: values
// clamp and raise once per real change, typing raises after every edit,
// and the emitter raises its five events in order on real time.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/Time.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/MeshInputField.h"
#include "platform/ui/MeshText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIParticleEmitter.h"

using namespace platform;

namespace {

class ControlsTest : public uitest::UiFixture {};

TEST_F(ControlsTest, DropdownClampsToItsOptionsAndRaisesOncePerRealChange) {
  auto go = Place("dd", {540, 960}, {200, 50});
  auto dd = go->AddComponent<Dropdown>();
  auto caption = Place("dd/label", {540, 960}, {200, 50}, go)->AddComponent<Text>();
  dd->SetCaptionText(caption);
  dd->AddOptions(std::vector<std::string>{"a", "b", "c"});
  std::vector<int> seen;
  dd->onValueChanged().AddListener([&](int v) { seen.push_back(v); });
  EXPECT_EQ(caption->text(), "");  // appending options refreshes nothing

  struct Step {
    int set;
    int expected;
  };
  const Step steps[] = {{1, 1}, {1, 1}, {7, 2}, {-4, 0}, {0, 0}};
  for (const Step& s : steps) {
    dd->SetValue(s.set);
    EXPECT_EQ(dd->value(), s.expected) << s.set;
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(caption->text(), "a");

  // Options change without an event and without touching the caption.
  dd->ClearOptions();
  dd->AddOptions(std::vector<std::string>{"x", "y"});
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(dd->value(), 0);
  EXPECT_EQ(caption->text(), "a");
  dd->RefreshShownValue();
  EXPECT_EQ(caption->text(), "x");

  // The user's choice goes through the same event; not while not interactable.
  dd->Choose(1);
  dd->SetInteractable(false);
  dd->Choose(0);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
  dd->SetValueWithoutNotify(0);
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(caption->text(), "x");

  // No options: nothing is selected.
  dd->ClearOptions();
  dd->SetValue(3);
  EXPECT_EQ(dd->value(), -1);
  EXPECT_EQ(caption->text(), "");
}

TEST_F(ControlsTest, DropdownListenerErrorLeavesThroughTheSetterWithTheValueStored) {
  auto dd = Place("dd", {540, 960}, {200, 50})->AddComponent<Dropdown>();
  dd->AddOptions(std::vector<std::string>{"a", "b"});
  int later = 0;
  dd->onValueChanged().AddListener([](int) { throw std::runtime_error("listener"); });
  dd->onValueChanged().AddListener([&](int) { ++later; });
  EXPECT_THROW(dd->SetValue(1), std::runtime_error);
  EXPECT_EQ(dd->value(), 1);
  EXPECT_EQ(later, 0);
  dd->SetValue(1);  // no change, no event, no throw
}

template <class Field>
class InputFieldsTest : public uitest::UiFixture {};
using FieldKinds = ::testing::Types<InputField, MeshInputField>;
TYPED_TEST_SUITE(InputFieldsTest, FieldKinds);

template <class F>
auto AddShownText(const std::shared_ptr<GameObject>& go) {
  if constexpr (std::is_same_v<F, InputField>) return go->AddComponent<Text>();
  else return go->AddComponent<MeshText>();
}

TYPED_TEST(InputFieldsTest, RaiseAfterEveryEditAndOncePerRealSet) {
  auto go = this->Place("field", {540, 960}, {300, 60});
  auto field = go->template AddComponent<TypeParam>();
  auto shown = AddShownText<TypeParam>(this->Place("field/text", {540, 960}, {300, 60}, go));
  field->SetTextComponent(shown);
  std::vector<std::string> seen, ended;
  field->onValueChanged().AddListener([&](const std::string& t) { seen.push_back(t); });
  field->onEndEdit().AddListener([&](const std::string& t) { ended.push_back(t); });

  field->SetText("hi");
  field->SetText("hi");  // no change
  field->SetTextWithoutNotify("");
  field->Type("a\xC3\xA9");  // two characters, one of them two bytes
  field->Backspace();
  field->EndEdit();
  EXPECT_EQ(seen, (std::vector<std::string>{"hi", "a", "a\xC3\xA9", "a"}));
  EXPECT_EQ(ended, (std::vector<std::string>{"a"}));
  EXPECT_EQ(shown->text(), "a");

  // The limit cuts typing and set text alike.
  field->SetCharacterLimit(3);
  field->Type("bcd");
  EXPECT_EQ(field->text(), "abc");
  field->SetText("wxyz");
  EXPECT_EQ(field->text(), "wxy");
  EXPECT_EQ(seen.back(), "wxy");

  // No typing while not interactable.
  field->SetInteractable(false);
  field->Type("q");
  field->Backspace();
  EXPECT_EQ(field->text(), "wxy");
}

TEST_F(ControlsTest, ParticleEmitterRaisesItsFiveEventsInOrderOnRealTime) {
  auto emitter = Place("fx", {540, 960}, {100, 100})->AddComponent<UIParticleEmitter>();
  emitter->emissionRate = 2;  // births at 0 and 0.5
  emitter->duration = 1;
  emitter->lifetime = 0.5f;
  std::vector<std::string> seen;
  emitter->onStarted().AddListener([&] { seen.push_back("started"); });
  emitter->onFirstParticleFinished().AddListener([&] { seen.push_back("first"); });
  emitter->onAnyParticleFinished().AddListener([&] { seen.push_back("any"); });
  emitter->onLastParticleFinished().AddListener([&] { seen.push_back("last"); });
  emitter->onStopped().AddListener([&] { seen.push_back("stopped"); });
  Time::SetTimeScale(0);  // UI particles run on real time
  emitter->Play();
  runtime.Tick(0.25f);
  EXPECT_EQ(emitter->particleCount(), 1);
  runtime.Tick(0.25f);  // first dies, second is born
  EXPECT_EQ(emitter->particleCount(), 1);
  runtime.Tick(0.25f);
  runtime.Tick(0.25f);
  EXPECT_EQ(seen, (std::vector<std::string>{"started", "first", "any", "any", "last", "stopped"}));
  EXPECT_FALSE(emitter->isPlaying());
  runtime.Tick(1);
  EXPECT_EQ(seen.size(), 6u);

  // Stopped early: no "last"; disabling stops as well.
  seen.clear();
  emitter->Play();
  runtime.Tick(0.5f);
  emitter->Stop();
  emitter->Stop();
  emitter->Play();
  emitter->SetEnabled(false);
  EXPECT_EQ(seen, (std::vector<std::string>{"started", "first", "any", "stopped", "started", "stopped"}));
  EXPECT_EQ(emitter->particleCount(), 0);
}

}  // namespace
