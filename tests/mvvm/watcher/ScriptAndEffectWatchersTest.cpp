// Watchers with behaviour of their own: the script-instance forwarder, the
// tweened progress bar, the state colour and the outline control.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ValueWatcherFixture.h"
#include "core/LuaBehaviour.h"
#include "mvvm/watcher/ImageOutlineControl.h"
#include "mvvm/watcher/ImageStateColorWatcher.h"
#include "mvvm/watcher/LuaBehaviourWatcher.h"
#include "mvvm/watcher/SliderScrollWatchers.h"
#include "platform/SceneDocument.h"
#include "platform/Time.h"

namespace {

using namespace Oskrel::MVVM::Watcher;
using platform::Color;

// Pushes values from Lua into four kinds of watcher and reads the result from the component each
// one drives, or from a recording script. Time is advanced in fixed frames, and setting the time
// scale to zero tells the two clocks apart: effects on game time stop while those on real time go
// on. Tests that change the scale rely on the destructor to restore it. The outline tests extend
// this fixture with one material shared by several images.
class ScriptAndEffectWatchersTest : public valuetest::ValueWatcherFixture {
 protected:
  // The time scale is global to the process, so a test that left it at 0 would freeze game time in
  // the tests after it.
  ~ScriptAndEffectWatchersTest() override { platform::Time::SetTimeScale(1); }
};

// Notes each value it is given, with whether self was the instance.
constexpr const char* kRecorder = R"(
return function(view)
  local inst = {seen = {}}
  function inst.OnValueChanged(self, v)
    local kind = math.type(v) or type(v)
    if type(v) == 'table' then v = (v == shared) and 'shared' or 'other' end
    self.seen[#self.seen + 1] = tostring(self == inst) .. ':' .. kind .. ':' .. tostring(v)
  end
  recorder = inst
  return inst
end
)";

TEST_F(ScriptAndEffectWatchersTest, ScriptInstanceReceivesEachKindOfValue) {
  // The module key and the script name differ in form: "fixtures.recorder" is looked up as
  // "Luac/fixtures/recorder".
  modules["Luac/fixtures/recorder"] = kRecorder;
  auto go = Ui("Hud");
  auto child = Ui("Level", go);
  auto behaviour = child->AddComponent<Oskrel::LuaBehaviour>();
  behaviour->Script = "fixtures.recorder";
  auto w = child->AddComponent<LuaBehaviourWatcher>();
  w->SetTarget(behaviour);
  Global("w", w);
  // `shared` is set before the pushes because the recorder compares incoming tables with that
  // global. A match proves that the same table arrived, not a copy.
  Run("shared = {1, 2} "
      "w:OnValueChanged(true) w:OnValueChanged(7) w:OnValueChanged(2.9) w:OnValueChanged('gold') "
      "w:OnValueChanged(shared) w:OnValueChanged(nil)");
  // Each entry reads self check, kind, value. 2.9 is recorded as integer 2, so its fraction is
  // gone before the script sees it, and nil still arrives as a call of its own.
  EXPECT_EQ(Eval("return table.concat(recorder.seen, ' ')"),
            "true:boolean:true true:integer:7 true:integer:2 true:string:gold true:table:shared true:nil:nil");
  // The function's error reaches the script that pushed the value.
  Run("function recorder.OnValueChanged() error('bad level') end");
  EXPECT_NE(ErrorOf("w:OnValueChanged(1)").find("bad level"), std::string::npos);
}

TEST_F(ScriptAndEffectWatchersTest, ScriptInstanceWithoutOnValueChangedLogsAndCallsNothing) {
  // OnValueChanged exists here but is a number, so a check for mere presence would go on to call 5
  // and fail with a different error.
  modules["Luac/fixtures/plain"] = "return function() calls = 0 return {OnValueChanged = 5} end";
  auto go = Ui("Hud");
  auto child = Ui("Level", go);
  auto behaviour = child->AddComponent<Oskrel::LuaBehaviour>();
  auto w = child->AddComponent<LuaBehaviourWatcher>();
  w->SetTarget(behaviour);
  Global("w", w);
  log.Clear();
  Run("w:OnValueChanged(true)");  // no Script: no instance
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "LuaBehaviour on Hud/Level has no scriptInstance"));
  // The script is named only after a push has failed for want of an instance, so the next push
  // must look again and not remember the failure.
  behaviour->Script = "fixtures.plain";
  log.Clear();
  Run("w:OnValueChanged({})");
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "LuaBehaviour on Hud/Level not implement OnValueChanged"));
  // The log was cleared before this push, so the count covers it alone: one message and no second
  // error from trying the call.
  EXPECT_EQ(log.Count(platform::LogType::Error), 1u);
}

TEST_F(ScriptAndEffectWatchersTest, ProgressBarSetsAtOnceOrTweensOnGameTime) {
  auto go = Ui("Exp");
  auto slider = go->AddComponent<platform::Slider>();
  auto w = go->AddComponent<ProgressBarValueWatcher>();
  w->SetTarget(slider);
  Global("w", w);
  std::vector<float> seen;
  // Records each change in order; the final part needs the order of two writes made within a
  // single push.
  slider->onValueChanged().AddListener([&](float v) { seen.push_back(v); });

  Run("w:OnValueChanged(0.4)");
  EXPECT_FLOAT_EQ(slider->value(), 0.4f);

  Run("w.openTween = true w.duration = 1 w:OnValueChanged(0.8)");
  // Starting a tween does not move the bar; the first change comes with a frame.
  EXPECT_FLOAT_EQ(slider->value(), 0.4f);
  Frames(2, 0.25f);
  // Two frames of 0.25 s are half of the 1 s duration: 0.4 + (0.8 - 0.4) / 2 = 0.6.
  EXPECT_NEAR(slider->value(), 0.6f, 1e-4);
  platform::Time::SetTimeScale(0);  // game time stands: so does the bar
  Frames(4, 0.25f);
  EXPECT_NEAR(slider->value(), 0.6f, 1e-4);

  // The stopped tween leaves the bar at 0.6, and the new one starts from there. The time scale is
  // still 0, so movement from here on is due to real time.
  Run("w.ignoreEngineTimeScale = true w:OnValueChanged(0.2)");  // the old tween is killed
  Frames(2, 0.25f);
  EXPECT_NEAR(slider->value(), 0.4f, 1e-4);  // 0.6 -> 0.2, half way on real time
  // Another full second takes the tween past its end, where it must stay on 0.2.
  Frames(4, 0.25f);
  EXPECT_NEAR(slider->value(), 0.2f, 1e-4);

  // killComplete: the running tween jumps to its end before the new value.
  Run("w:OnValueChanged(1)");
  Frames(1, 0.25f);
  // Drops the partial values of the running tween, leaving the list to the next push.
  seen.clear();
  Run("w.killComplete = true w.openTween = false w:OnValueChanged(0.1)");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FLOAT_EQ(seen[0], 1);
  EXPECT_FLOAT_EQ(seen[1], 0.1f);
  // Long enough for the old tween to have finished; if it were still alive it would pull the bar
  // back towards 1.
  Frames(4, 0.25f);
  EXPECT_FLOAT_EQ(slider->value(), 0.1f);
}

TEST_F(ScriptAndEffectWatchersTest, StateColourAtOnceOrOnRealTime) {
  auto go = Ui("Dot");
  auto image = go->AddComponent<platform::Image>();
  auto w = go->AddComponent<Quor::ImageStateColorWatcher>();
  w->SetTarget(image);
  Global("w", w);
  // With the tween off the colour is set within the push, so no frames are needed before reading
  // it.
  Run("w:OnValueChanged(true)");
  EXPECT_EQ(image->color(), (Color{0, 1, 0, 1}));
  Run("w:OnValueChanged(false)");
  EXPECT_EQ(image->color(), (Color{1, 1, 1, 1}));

  // As a template authors it: own colours and the tween switched on.
  auto doc = nlohmann::json::parse(R"({"name": "Lamp", "components": [
      {"type": "Engine.UI.Image"},
      {"type": "Quor.ImageStateColorWatcher", "fields": {
         "Target": {"ref": "Lamp", "component": "Engine.UI.Image"},
         "defaultColor": [0, 0, 0, 1], "finishColor": [1, 0, 0, 1], "openTween": true, "duration": 0.4}}]})");
  auto lamp = platform::SceneDocument::BuildObject(doc);
  ASSERT_TRUE(lamp);
  auto lampImage = lamp->GetComponent<platform::Image>();
  Global("lamp", lamp->GetComponent<Quor::ImageStateColorWatcher>());
  // Formatted because the field is a float: 0.4 widened to a Lua number is not exactly 0.4 and
  // would print extra digits.
  EXPECT_EQ(Eval("return string.format('%.2f', lamp.duration)"), "0.40");
  platform::Time::SetTimeScale(0);
  Run("lamp:OnValueChanged(true)");
  Frames(1, 0.2f);
  // Green falls from 1 to 0. Half the time with a quadratic ease-out covers 1 - 0.5 * 0.5 = 0.75
  // of the way, leaving 0.25. The start is the image's current white, not the black defaultColor,
  // whose green is already 0.
  EXPECT_NEAR(lampImage->color().g, 0.25f, 1e-4);  // white to red, half the time on real time (default ease)
  Frames(2, 0.2f);
  EXPECT_EQ(lampImage->color(), (Color{1, 0, 0, 1}));
}

// All controls made here share one material, so a colour or fade written by one card shows on
// every card that wears it. The inherited destructor restores the time scale.
class OutlineControlTest : public ScriptAndEffectWatchersTest {
 protected:
  // Images are stored in order of creation, so images[0] belongs to the first call. The material
  // is given to the control and not to the image, which gets it when the control opens.
  std::shared_ptr<ImageOutlineControl> Make(const std::string& name) {
    auto go = Ui(name);
    images.push_back(go->AddComponent<platform::Image>());
    auto c = go->AddComponent<ImageOutlineControl>();
    c->material = material;
    return c;
  }
  float Alpha() const { return material->GetColor(ImageOutlineControl::kOutlineColor).a; }

  std::shared_ptr<platform::Material> material = std::make_shared<platform::Material>(nullptr);
  std::vector<std::shared_ptr<platform::Image>> images;
};

TEST_F(OutlineControlTest, OpenPutsTheSharedMaterialAndLoopsTheFadeOnRealTime) {
  auto a = Make("Card1");
  auto b = Make("Card2");
  Global("a", a);
  Global("b", b);
  // The material begins at alpha 0.3 and the pushed colour carries 0.2. Opening must replace both
  // with 1, so neither old value can pass for the result.
  material->SetColor(ImageOutlineControl::kOutlineColor, Color{0, 0, 0, 0.3f});
  Run("a.width = 3 a.alpha = 0 a.duration = 1 a.color = CS.Engine.Color(1, 0.5, 0, 0.2) a:OnValueChanged(true)");
  EXPECT_EQ(images[0]->material(), material);
  EXPECT_FLOAT_EQ(material->GetFloat(ImageOutlineControl::kOutlineWidth), 3);
  EXPECT_EQ(material->GetColor(ImageOutlineControl::kOutlineColor), (Color{1, 0.5f, 0, 1}));  // alpha 1 at once
  platform::Time::SetTimeScale(0);
  Frames(2, 0.25f);
  EXPECT_NEAR(Alpha(), 0.5f, 1e-4);  // linear towards `alpha` on real time
  // 1.5 s in total: the fade goes from 1 to 0 in the first second, then climbs for half a second
  // to 0.5.
  Frames(4, 0.25f);
  EXPECT_NEAR(Alpha(), 0.5f, 1e-4);  // yoyo: back up after reaching 0
  ASSERT_TRUE(a->LoopTween());
  EXPECT_TRUE(a->LoopTween()->IsActive());

  // Both pushes run in one chunk with no frame between, so b is already open on the material when
  // a closes.
  Run("b:OnValueChanged(true) a:OnValueChanged(false)");
  EXPECT_EQ(images[0]->material(), nullptr);
  EXPECT_EQ(images[1]->material(), material);  // the other card keeps the shared material and its fade
  EXPECT_EQ(a->LoopTween(), nullptr);
  ASSERT_TRUE(b->LoopTween());
  EXPECT_TRUE(b->LoopTween()->IsActive());
  // Keeps the old tween alive past its replacement so that its state can still be asked.
  auto first = b->LoopTween();
  Run("b:OnValueChanged(true)");  // reopening replaces its fade
  EXPECT_FALSE(first->IsActive());
  EXPECT_TRUE(b->LoopTween()->IsActive());
}

TEST_F(OutlineControlTest, FrameBlinkRunsOnGameTime) {
  auto c = Make("Card");
  Global("c", c);
  material->SetColor(ImageOutlineControl::kOutlineColor, Color{1, 1, 1, 1});
  // The blink needs no pushed value; setting the flag is enough to start it on the next frame.
  Run("c.openUpdate = true");
  std::vector<float> alphas;
  for (int i = 0; i < 6; ++i) {
    Frames(1, 0.25f);
    alphas.push_back(Alpha());
  }
  // Alpha moves by the game time of the frame, 0.25 each, and turns round at 0: 1 falls to 0 in
  // four frames, then rises to 0.5 in two.
  const std::vector<float> expected = {0.75f, 0.5f, 0.25f, 0, 0.25f, 0.5f};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(alphas[i], expected[i], 1e-5) << i;
  platform::Time::SetTimeScale(0);
  Frames(3, 0.25f);
  EXPECT_NEAR(Alpha(), 0.5f, 1e-5);
  // Game time runs again before the flag is cleared, so the steady alpha that follows comes from
  // the flag and not from a stopped clock.
  platform::Time::SetTimeScale(1);
  Run("c.openUpdate = false");
  Frames(2, 0.25f);
  EXPECT_NEAR(Alpha(), 0.5f, 1e-5);
}

}  // namespace
