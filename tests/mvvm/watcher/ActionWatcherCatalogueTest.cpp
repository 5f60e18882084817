// Every action and two-way watcher kind as templates and scripts name it:
// registered under its full name, with its NotifyType and script members,
// refusing values no overload takes, and failing at creation without the
// Target it listens to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionWatcherFixture.h"
#include "platform/ComponentRegistry.h"

namespace {

struct Kind {
  const char* name;  // after "Oskrel.MVVM.Watcher."
  std::vector<const char*> needs;  // added to the object first
  int notifyType;
  bool targetRequired;
  std::vector<const char*> fields;   // script-visible fields and properties besides the delegate
  std::vector<const char*> refused;  // Lua values OnValueChanged takes no overload for
};

const std::vector<Kind>& Catalogue() {
  static const std::vector<Kind> kinds = {
      {"AnimationEventWatcher", {}, 2, false, {}, {}},
      {"ButtonClickWatcher", {}, 2, true, {"OpenCooldown", "cooldownTime"}, {}},
      {"DropdownActionWatcher", {}, 2, true, {}, {}},
      {"HpSliderActionWatcher", {}, 2, true, {}, {}},
      {"LongTouchWatcher", {}, 2, true, {}, {}},
      {"MultiClickWatcher", {"Engine.UI.Image"}, 2, false, {"HoldTime", "ClickCount"}, {}},
      {"ListScrollActionWatcher", {}, 2, true, {"Target"}, {}},
      {"UIParticleActionWatcher", {}, 2, true, {}, {}},
      {"PointerDownWatcher", {"Engine.UI.Image"}, 2, false, {}, {}},
      {"PointerUpWatcher", {"Engine.UI.Image"}, 2, false, {}, {}},
      {"PointerEnterWatcher", {"Engine.UI.Image"}, 2, false, {}, {}},
      {"PointerExitWatcher", {"Engine.UI.Image"}, 2, false, {}, {}},
      {"ScrollRectActionWatcher", {}, 2, true, {}, {}},
      {"SliderActionWatcher", {}, 2, true, {}, {}},
      {"RichTextScrollActionWatcher", {"RichMesh.RichMeshText"}, 2, true, {}, {}},
      {"RichTextLinkClickWatcher", {"RichMesh.RichMeshText"}, 2, true, {}, {}},
      {"TextHyperlinkClickWatcher", {}, 2, true, {"OpenCooldown", "cooldownTime"}, {}},
      {"TextNumberScrollActionWatcher", {"Engine.UI.Text"}, 2, true, {}, {}},
      {"ToggleActionWatcher", {}, 2, true, {}, {}},
      {"DropdownValueWatcher", {}, 1, true, {}, {"'1'", "true", "nil", "{}", "0/0"}},
      {"HpSliderValueWatcher", {}, 1, true, {}, {"'0.5'", "true", "nil"}},
      {"InputFieldValueWatcher", {}, 1, true, {}, {"1", "true", "{}"}},
      {"MeshInputFieldValueWatcher", {}, 1, true, {}, {"1", "true", "{}"}},
      {"SliderValueWatcher", {}, 1, true, {}, {"'0.5'", "false", "nil"}},
      {"ToggleValueWatcher", {}, 1, true, {}, {"1", "'on'", "nil"}},
  };
  return kinds;
}

class ActionWatcherCatalogueTest : public actiontest::ActionWatcherFixture {};

TEST_F(ActionWatcherCatalogueTest, EachKindIsRegisteredUnderItsFullNameWithItsNotifyTypeAndMembers) {
  auto& registry = platform::ComponentRegistry::Instance();
  for (const Kind& k : Catalogue()) {
    const std::string full = std::string("Oskrel.MVVM.Watcher.") + k.name;
    const auto* type = registry.Find(full);
    ASSERT_TRUE(type && type->create) << full;
    EXPECT_EQ(Eval("return tostring(CS." + full + " ~= nil)"), "true") << full;

    // Created as a template names it, without a Target.
    auto go = Place(k.name, {540, 960}, {100, 100}, false);
    for (const char* need : k.needs) ASSERT_TRUE(go->AddComponent(need)) << need;
    log.Clear();
    auto w = go->AddComponent(full);
    ASSERT_TRUE(w) << full;
    if (k.targetRequired) {
      EXPECT_EQ(log.Count(platform::LogType::Error), 1u) << full;
      EXPECT_TRUE(log.Contains(platform::LogType::Error, "NullReferenceException")) << full;
      EXPECT_TRUE(log.Contains(platform::LogType::Error, full + ".Target")) << full;
    } else {
      EXPECT_EQ(log.Count(platform::LogType::Error), 0u) << full;
    }
    // Once per object.
    EXPECT_FALSE(go->AddComponent(full)) << full;

    Global("w", w);
    EXPECT_EQ(Eval("return tostring(w.NotifyType)"), std::to_string(k.notifyType)) << full;
    const char* delegate = k.notifyType == 2 ? "Callback" : "OnViewChanged";
    Run(std::string("w.") + delegate + " = function() end w." + delegate + " = nil");
    for (const char* f : k.fields) Run(std::string("local v = w.") + f + " w." + f + " = v");
    for (const char* v : k.refused)
      EXPECT_EQ(ErrorOf(std::string("w:OnValueChanged(") + v + ")"),
                "invalid arguments to " + full + ".OnValueChanged!")
          << full << " " << v;
  }
}

}  // namespace
