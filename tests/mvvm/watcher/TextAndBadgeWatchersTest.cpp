// The text binding and the two badges as a Lua view pushes values to them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/ScriptFixture.h"
#include "mvvm/watcher/NotificationWatcher.h"
#include "mvvm/watcher/RedPointWatcher.h"
#include "mvvm/watcher/TextValueWatcher.h"
#include "platform/GameObject.h"
#include "platform/NumberFormat.h"
#include "platform/ui/MeshText.h"
#include "platform/ui/RichMeshText.h"
#include "platform/ui/Text.h"

namespace {

using namespace Oskrel::MVVM::Watcher;

class TextAndBadgeWatchersTest : public scripttest::ScriptFixture {
 protected:
  std::string ErrorOf(const std::string& code) {
    return Eval("local ok, e = pcall(function() " + code + " end) return ok and '' or tostring(e)");
  }
};

TEST_F(TextAndBadgeWatchersTest, TextValueShowsGroupedNumbersAndTextsAsTheyAre) {
  auto go = platform::GameObject::Create("Gold");
  auto text = go->AddComponent<platform::Text>();
  env->SetGlobal("w", go->AddComponent<TextValueWatcher>());
  struct Case {
    const char* push;
    const char* shown;
  } cases[] = {
      {"w:OnValueChanged(1234567)", "1,234,567"}, {"w:OnValueChanged(-1000)", "-1,000"},
      {"w:OnValueChanged(7.9)", "7"},             {"w:OnValueChanged('12 gold')", "12 gold"},
      {"w:OnValueChanged(nil)", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.push);
    env->DoString(c.push);
    EXPECT_EQ(text->text(), c.shown);
  }
  // Groups follow the current culture.
  platform::SetCurrentCulture(platform::NumberCulture{',', '.'});
  env->DoString("w:OnValueChanged(1234567)");
  platform::SetCurrentCulture(platform::NumberCulture::Invariant());
  EXPECT_EQ(text->text(), "1.234.567");
  // No overload for a flag: the view core's error, and nothing changes.
  EXPECT_NE(ErrorOf("w:OnValueChanged(true)").find(
                "invalid arguments to Oskrel.MVVM.Watcher.TextValueWatcher.OnValueChanged!"),
            std::string::npos);
  EXPECT_EQ(text->text(), "1.234.567");
}

TEST_F(TextAndBadgeWatchersTest, TextValueFindsItsLabelOnFirstUseAndRetriesUntilOneExists) {
  auto root = platform::GameObject::Create("Hud");
  auto go = platform::GameObject::Create("Name", root->transform());
  env->SetGlobal("w", go->AddComponent<TextValueWatcher>());
  env->DoString("w:OnValueChanged('Ann')");
  EXPECT_TRUE(log.Contains(platform::LogType::Error,
                           "TextValueWatcher Hud/Name requires a UI text, a text-mesh text or a rich-text mesh"));
  log.Clear();
  env->DoString("w:OnValueChanged('Bo')");
  EXPECT_EQ(log.Count(platform::LogType::Error), 1u) << "searched again on the next write";
  // A rich-text mesh is taken by this watcher.
  auto rich = go->AddComponent<platform::RichMeshText>();
  env->DoString("w:OnValueChanged('Cy')");
  EXPECT_EQ(rich->text(), "Cy");
  // Once bound it keeps its label, even when a UI text comes later.
  auto text = go->AddComponent<platform::Text>();
  env->DoString("w:OnValueChanged(5)");
  EXPECT_EQ(rich->text(), "5");
  EXPECT_EQ(text->text(), "");
}

// The badge table, for both badges: each step observed on the badge's
// label and the watcher's own object.
TEST_F(TextAndBadgeWatchersTest, BadgesShowCountsAboveZeroAndHideOtherwise) {
  auto dot = platform::GameObject::Create("Dot");
  auto badgeLabel = platform::GameObject::Create("Label", dot->transform());
  auto mesh = badgeLabel->AddComponent<platform::MeshText>();  // a text-mesh text serves too
  auto notification = dot->AddComponent<NotificationWatcher>();
  notification->Badge = badgeLabel->transform();

  auto point = platform::GameObject::Create("Point");
  auto count = platform::GameObject::Create("Count", point->transform())->AddComponent<platform::Text>();
  auto red = point->AddComponent<RedPointWatcher>();
  red->Count = count;
  env->SetGlobal("n", notification);
  env->SetGlobal("r", red);

  struct Case {
    const char* value;
    const char* text;  // the label afterwards
    bool shown;
  } cases[] = {
      {"12", "12", true}, {"1", "", true}, {"12", "12", true}, {"0", "12", false},  // zero leaves the text
      {"true", "", true}, {"-3", "", false}, {"5", "5", true}, {"false", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    env->DoString(std::string("n:OnValueChanged(") + c.value + ") r:OnValueChanged(" + c.value + ")");
    EXPECT_EQ(mesh->text(), c.text);
    EXPECT_EQ(dot->activeSelf(), c.shown);
    EXPECT_EQ(count->text(), c.text);
    EXPECT_EQ(point->activeSelf(), c.shown);
  }
}

TEST_F(TextAndBadgeWatchersTest, BadgeErrorsNameWhatIsMissing) {
  auto dot = platform::GameObject::Create("Dot");
  auto n = dot->AddComponent<NotificationWatcher>();
  auto r = dot->AddComponent<RedPointWatcher>();
  env->SetGlobal("n", n);
  env->SetGlobal("r", r);
  // No badge object or text set: the host's null-reference error, a Lua error.
  EXPECT_NE(ErrorOf("n:OnValueChanged(3)").find("NotificationWatcher.Badge"), std::string::npos);
  EXPECT_NE(ErrorOf("r:OnValueChanged(3)").find("RedPointWatcher.Count"), std::string::npos);
  // Zero needs neither: it only hides.
  EXPECT_EQ(ErrorOf("n:OnValueChanged(0)"), "");
  EXPECT_FALSE(dot->activeSelf());
  // A badge with only a rich-text mesh has no label this watcher takes.
  auto badge = platform::GameObject::Create("Badge");
  badge->AddComponent<platform::RichMeshText>();
  n->Badge = badge->transform();
  env->DoString("n:OnValueChanged(4)");
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "NotificationWatcher Badge requires a UI text or a text-mesh text"));
  EXPECT_TRUE(dot->activeSelf());
  auto label = badge->AddComponent<platform::Text>();
  env->DoString("n:OnValueChanged(9)");
  EXPECT_EQ(label->text(), "9");
}

}  // namespace
