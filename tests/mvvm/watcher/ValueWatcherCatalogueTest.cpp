// Every value watcher kind as templates and scripts name it: registered
// under its full name, a value watcher, refusing values no overload takes,
// and failing at creation without the control it drives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ValueWatcherFixture.h"
#include "mvvm/ViewWatcher.h"
#include "platform/ComponentRegistry.h"

namespace {

struct Kind {
  const char* name;
  std::vector<const char*> needs;  // components added first, in order
  bool targetRequired;                // a ComponentWatcher kind
  std::vector<const char*> refused;   // Lua values no overload takes
};

const std::vector<Kind>& Catalogue() {
  static const std::vector<Kind> kinds = {
      {"Oskrel.MVVM.Watcher.ObjectActiveWatcher", {}, false, {"nil", "1", "'on'"}},
      {"Oskrel.MVVM.Watcher.InvertedActiveWatcher", {}, false, {"nil", "{}"}},
      {"Oskrel.MVVM.Watcher.MultipleActiveWatcher", {}, false, {"0"}},
      {"Oskrel.MVVM.Watcher.BehaviourEnableWatcher", {}, false, {"'yes'"}},
      {"Oskrel.MVVM.Watcher.ChildActiveWatcher", {}, false, {"3", "true", "{}"}},
      {"Oskrel.MVVM.Watcher.ChildGroupActiveWatcher", {}, false, {"3", "true"}},
      {"Oskrel.MVVM.Watcher.ChildCountWatcher", {}, false, {"'3'", "nil", "0/0"}},
      {"Oskrel.MVVM.Watcher.AnimatorPlayWatcher", {"Engine.Animator"}, true, {"1", "true"}},
      {"Oskrel.MVVM.Watcher.DropdownOptionsWatcher", {"Engine.UI.Dropdown"}, true, {"'a'", "1", "true"}},
      {"Oskrel.MVVM.Watcher.GraphicWatcher", {"Engine.UI.Image"}, true, {"nil", "1"}},
      {"Oskrel.MVVM.Watcher.InteractableWatcher", {"Engine.UI.Selectable"}, true, {"nil", "'x'"}},
      {"Oskrel.MVVM.Watcher.MaterialWatcher", {"Engine.UI.Image"}, true, {"nil", "1"}},
      {"Oskrel.MVVM.Watcher.ImageColorWatcher", {"Engine.UI.Image"}, true, {"true", "5"}},
      {"Oskrel.MVVM.Watcher.TextColorWatcher", {"Engine.UI.Text"}, true, {"true", "5"}},
      {"Oskrel.MVVM.Watcher.ImageFillAmountWatcher", {"Engine.UI.Image"}, true, {"'half'", "nil"}},
      {"Oskrel.MVVM.Watcher.ImageSpriteWatcher", {"Engine.UI.Image", "Oskrel.ImageSpriteLoader"}, true, {"1"}},
      {"Oskrel.MVVM.Watcher.UIParticleSpriteWatcher",
       {"Engine.UI.UIParticleEmitter", "Oskrel.UIParticleSpriteLoader"}, true, {"1"}},
      {"Oskrel.MVVM.Watcher.UIParticleCountWatcher", {"Engine.UI.UIParticleEmitter"}, true, {"'10'", "nil"}},
      {"Oskrel.MVVM.Watcher.UIParticleTargetWatcher", {"Engine.UI.UIParticleEmitter"}, true, {"1", "'x'"}},
      {"Oskrel.MVVM.Watcher.ImageOutlineValueWatcher", {"ImageOutline"}, true, {"1", "'on'"}},
      {"Oskrel.MVVM.Watcher.HollowCircleMaskValueWatcher", {"Quor.HollowCircleMask"}, true, {"1", "{}"}},
      {"Oskrel.MVVM.Watcher.HollowOutMaskValueWatcher", {"Quor.HollowOutMask"}, true, {"1", "{}"}},
      {"Oskrel.MVVM.Watcher.UILineDrawValueWatcher", {"XLine.UILineDraw"}, true, {"1", "true"}},
      {"Oskrel.MVVM.Watcher.ProgressBarValueWatcher", {"Engine.UI.Slider"}, true, {"'1'", "nil"}},
      {"Oskrel.MVVM.Watcher.ScrollRectAxisWatcher", {"Engine.UI.ScrollRect"}, true, {"'2'", "nil"}},
      {"Oskrel.MVVM.Watcher.SliderMaxValueWatcher", {"Engine.UI.Slider"}, true, {"'2'", "nil"}},
      {"Oskrel.MVVM.Watcher.RichTextScrollTextWatcher", {"RichMesh.RichMeshText", "RichTextScroll"}, true, {"1"}},
      {"Oskrel.MVVM.Watcher.TextNumberScrollWatcher", {"Engine.UI.Text", "TextNumberScroll"}, true, {"'1'", "nil"}},
      {"Oskrel.MVVM.Watcher.TextRainbowOpenWatcher", {"Engine.UI.Text", "Quor.TextRainbow"}, true, {"1", "nil"}},
      {"Oskrel.MVVM.Watcher.TextRainbowWatcher", {"Engine.UI.Text", "Quor.TextRainbow"}, true, {"true", "{}"}},
      {"Oskrel.MVVM.Watcher.LuaBehaviourWatcher", {"Oskrel.LuaBehaviour"}, true, {"print"}},
      {"Quor.ImageStateColorWatcher", {"Engine.UI.Image"}, true, {"nil", "1"}},
      {"ImageOutlineControl", {"Engine.UI.Image"}, false, {"nil", "1"}},
  };
  return kinds;
}

class ValueWatcherCatalogueTest : public valuetest::ValueWatcherFixture {};

TEST_F(ValueWatcherCatalogueTest, EachKindRegisteredAsAValueWatcherWithItsOverloads) {
  auto& registry = platform::ComponentRegistry::Instance();
  for (const Kind& k : Catalogue()) {
    SCOPED_TRACE(k.name);
    const auto* type = registry.Find(k.name);
    ASSERT_TRUE(type && type->create);
    EXPECT_TRUE(type->disallowMultiple);
    auto go = Ui("Host");
    for (const char* r : k.needs) ASSERT_TRUE(go->AddComponent(std::string_view(r))) << r;
    log.Clear();
    auto w = std::dynamic_pointer_cast<Oskrel::MVVM::ViewWatcher>(go->AddComponent(k.name));
    ASSERT_TRUE(w);
    EXPECT_EQ(go->AddComponent(k.name), nullptr);  // one per object

    // A required control left unset fails at creation with the null reference.
    bool failed = log.Contains(platform::LogType::Error, "NullReferenceException") &&
                  log.Contains(platform::LogType::Error, std::string(k.name) + ".Target");
    EXPECT_EQ(failed, k.targetRequired);

    Global("w", w);
    EXPECT_EQ(Eval(std::string("return tostring(CS.") + k.name + " ~= nil)"), "true");
    EXPECT_EQ(Eval("return tostring(w.NotifyType)"), "0");
    for (const char* v : k.refused) {
      std::string err = ErrorOf(std::string("w:OnValueChanged(") + v + ")");
      EXPECT_NE(err.find(std::string("invalid arguments to ") + k.name + ".OnValueChanged!"), std::string::npos)
          << v << ": " << err;
    }
    if (k.targetRequired) {  // a push still meets the missing control
      Global("here", go->transform());
      std::string errs;
      for (const char* v : {"true", "'x'", "1", "{}", "here"}) errs += ErrorOf(std::string("w:OnValueChanged(") + v + ")");
      bool nullRef = errs.find("NullReferenceException") != std::string::npos;
      // The text colour logs its failures instead of raising them.
      if (std::string(k.name) != "Oskrel.MVVM.Watcher.TextColorWatcher") {
        EXPECT_TRUE(nullRef) << errs;
      }
    }
  }
}

}  // namespace
