/*
 * Tests the floating combat text and the life bar. The combat text holds three text components,
 * and textType picks the one that text, counting and sorting order act on; the bar turns a health
 * or shield share into a horizontal scale and, for health, a colour. Counting runs through a tween
 * that advances with the runtime's ticks, so the tests set the text, start the tween and tick
 * before they read the result. Time scale and number culture are global, and the fixture puts both
 * back to their defaults.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "platform/NumberFormat.h"
#include "platform/Renderers.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/lua/LuaBind.h"
#include "platform/ui/MeshText.h"
#include "platform/ui/RichMeshSortingOrder.h"
#include "platform/ui/RichMeshText.h"
#include "scene/HUDCombatText.h"
#include "scene/HUDLifebar.h"

using namespace platform;

namespace {

class HUDTest : public scenetest::SceneFixture {
 protected:
  void TearDown() override { SetCurrentCulture(NumberCulture::Invariant()); }
  // A combat text with all three text components.
  std::shared_ptr<HUDCombatText> Combat() {
    auto go = Obj("hud");
    auto hud = go->AddComponent<HUDCombatText>();
    hud->meshText = Obj("mesh")->AddComponent<MeshText>();
    hud->textMesh = Obj("text3d")->AddComponent<TextMesh>();
    hud->textMeshRenderer = hud->textMesh->renderer();
    auto rich = Obj("rich");
    hud->richMeshText = rich->AddComponent<RichMeshText>();
    hud->richMeshTextRender = rich->AddComponent<RichMeshSortingOrder>();
    return hud;
  }
  // Unscaled frames while the game is paused.
  void PausedFrames(int n, float dt = 0.05f) {
    // Tweens on unscaled time advance by dt here, while scaled ones stand still.
    Time::SetTimeScale(0);
    for (int i = 0; i < n; ++i) rt.Tick(dt);
    Time::SetTimeScale(1);
  }
};

TEST_F(HUDTest, CountUpShowsWholeNumbersOnUnscaledTimeAndEndsExactly) {
  auto hud = Combat();
  hud->meshText->SetText("abc");  // does not parse: starts at 0
  // No duration is given, so the default has to fit in the 0.35 s ticked below.
  auto tween = hud->TweenText(120);
  std::vector<std::string> shown;
  tween->OnUpdate([&] { shown.push_back(hud->text()); });
  PausedFrames(7);  // 0.35 s of real time at time scale 0
  EXPECT_EQ(hud->text(), "120");
  EXPECT_FALSE(tween->IsActive());
  for (const auto& s : shown) EXPECT_EQ(s.find('.'), std::string::npos) << s;
  EXPECT_EQ(hud->textMesh->text(), "");  // the other components are untouched

  hud->meshText->SetText("3");
  hud->TweenText(-5, 1);
  rt.Tick(0.425f);  // 3 - 8 * 0.425 = -0.4
  EXPECT_EQ(hud->text(), "-1");  // rounded down, not toward zero
  rt.Tick(1);
  EXPECT_EQ(hud->text(), "-5");

  // Scaled when asked: a paused game holds the count.
  hud->meshText->SetText("0");
  // The third argument puts the tween on scaled time: ten paused frames are 0.5 s, more than its
  // 0.3 s, yet the count stays at 0.
  hud->TweenText(10, 0.3f, false);
  PausedFrames(10);
  EXPECT_EQ(hud->text(), "0");
}

TEST_F(HUDTest, TheStartIsParsedInTheCurrentCultureWithoutGrouping) {
  auto hud = Combat();
  // Comma for decimals, dot for groups: "2,5" reads as 2.5, and "1.500", which would be 1500, is
  // rejected rather than read as 1.5.
  SetCurrentCulture(NumberCulture{',', '.'});
  hud->meshText->SetText("2,5");
  auto t = hud->TweenText(2.5f, 1);
  EXPECT_FLOAT_EQ(t->StartValue(), 0) << "read when the tween starts";
  rt.Tick(0.01f);
  EXPECT_FLOAT_EQ(t->StartValue(), 2.5f);
  // Ends the first count, which would otherwise go on writing to the same component.
  t->Kill();
  hud->meshText->SetText("1.500");  // a grouped number is not read: starts at 0
  auto g = hud->TweenText(10, 1);
  rt.Tick(0.01f);
  EXPECT_FLOAT_EQ(g->StartValue(), 0);
}

TEST_F(HUDTest, TextIsWrittenOnlyOnChangeToTheSelectedComponent) {
  auto hud = Combat();
  hud->SetText("42");
  hud->SetText("42");
  EXPECT_EQ(hud->meshText->TextChanges(), 1);
  hud->textType = HUDCombatText::TextMeshType::Text3D;
  hud->SetText("7");
  hud->SetText("7");
  EXPECT_EQ(hud->textMesh->TextChanges(), 1);
  EXPECT_EQ(hud->meshText->text(), "42");
  hud->textType = HUDCombatText::TextMeshType::RichMeshText;
  hud->SetText("<c=red>9</c>");
  EXPECT_EQ(hud->richMeshText->text(), "<c=red>9</c>");
  EXPECT_TRUE(hud->isRichMeshText());
}

TEST_F(HUDTest, SortingOrderGoesToTheSelectedTextAndAMissingTargetIsLogged) {
  auto hud = Combat();
  struct Case {
    HUDCombatText::TextMeshType type;
    std::function<int()> read;
  } cases[] = {
      {HUDCombatText::TextMeshType::MeshText, [&] { return hud->meshText->sortingOrder(); }},
      {HUDCombatText::TextMeshType::Text3D, [&] { return hud->textMeshRenderer->sortingOrder(); }},
      {HUDCombatText::TextMeshType::RichMeshText, [&] { return hud->richMeshTextRender->order; }},
  };
  // Each case gets a fresh number, 11 to 13, so a value left from an earlier case cannot pass.
  int order = 10;
  for (const auto& c : cases) {
    hud->textType = c.type;
    hud->SetOrderInLayer(++order);
    EXPECT_EQ(c.read(), order);
  }

  auto bare = Obj("bare")->AddComponent<HUDCombatText>();
  bare->textType = HUDCombatText::TextMeshType::Text3D;
  EXPECT_EQ(bare->text(), "");
  bare->SetOrderInLayer(3);  // no text mesh: nothing, silently
  EXPECT_EQ(logs.Count(LogType::Error), 0u);
  // Three setups from here each log one error: a text mesh without its renderer, the mesh type
  // with no component, and rich text without its sorting component.
  bare->textMesh = Obj("t")->AddComponent<TextMesh>();  // but no renderer field
  bare->SetOrderInLayer(3);
  bare->textType = HUDCombatText::TextMeshType::MeshText;
  bare->SetOrderInLayer(3);
  bare->textType = HUDCombatText::TextMeshType::RichMeshText;
  bare->richMeshText = Obj("r")->AddComponent<RichMeshText>();
  bare->SetOrderInLayer(3);
  EXPECT_EQ(logs.Count(LogType::Error), 3u);
}

TEST_F(HUDTest, BarsScaleByTheClampedShareAndHealthTakesTheLastThresholdReached) {
  auto bar = Obj("bar")->AddComponent<HUDLifebar>();
  bar->hp = Obj("hp")->AddComponent<SpriteRenderer>();
  bar->shield = Obj("shield")->AddComponent<SpriteRenderer>();
  bar->hp->transform()->SetLocalScale({1, 0.5f, 2});
  // scaleDef.x is the full width, so a share of 0.45 gives 3 * 0.45 = 1.35. The y of 0.5 must
  // survive, although scaleDef.y is 1.
  bar->scaleDef = {3, 1};
  const Color red{1, 0, 0, 1}, yellow{1, 1, 0, 1}, green{0, 1, 0, 1}, grey{0.5f, 0.5f, 0.5f, 1};
  bar->colorValue = {{0, red}, {0.3f, yellow}, {0.6f, green}};
  // Shares are clamped to 0..1 before scaling and colouring: 1.7 counts as 1, -0.2 and NaN as 0. A
  // threshold is reached when equal, so 0.6 is green, while 0.45 has passed 0 and 0.3 and takes
  // yellow.
  struct Case {
    float p, scale;
    Color colour;
  } cases[] = {
      {0.45f, 1.35f, yellow}, {0.6f, 1.8f, green}, {0.1f, 0.3f, red},
      {1.7f, 3, green},       {-0.2f, 0, red},     {std::nanf(""), 0, red},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.p);
    bar->OnHealthChanged(c.p);
    EXPECT_FLOAT_EQ(bar->hp->transform()->localScale().x, c.scale);
    EXPECT_EQ(bar->hp->transform()->localScale().y, 0.5f);
    EXPECT_EQ(bar->hp->color, c.colour);
  }
  bar->colorValue = {{0.5f, green}};
  bar->hp->color = grey;
  bar->OnHealthChanged(0.2f);  // below every threshold: unchanged
  EXPECT_EQ(bar->hp->color, grey);

  bar->shield->color = grey;
  bar->OnShieldChanged(0.5f);
  EXPECT_FLOAT_EQ(bar->shield->transform()->localScale().x, 1.5f);
  EXPECT_EQ(bar->shield->color, grey);  // the shield is never recoloured
}

TEST_F(HUDTest, SetParentPutsTheWorldPositionAtTheOffset) {
  auto unit = Obj("unit", {10, 0, 5});
  auto bar = Obj("bar", {1, 1, 1})->AddComponent<HUDLifebar>();
  bar->posOffset = {0, 2, 0};
  bar->SetParent(unit->transform());
  EXPECT_EQ(bar->transform()->parent(), unit->transform());
  EXPECT_EQ(bar->transform()->position(), Vector3(0, 2, 0));  // world, not relative to the unit
  // The unit is neither turned nor scaled, so the local position is the plain difference: (0, 2,
  // 0) - (10, 0, 5).
  EXPECT_EQ(bar->transform()->localPosition(), Vector3(-10, 2, -5));
}

TEST_F(HUDTest, ScriptsDriveTheCountAndTheBars) {
  auto hud = Combat();
  auto bar = Obj("bar")->AddComponent<HUDLifebar>();
  bar->hp = Obj("hp")->AddComponent<SpriteRenderer>();
  lua::LuaEnv env;
  env.SetGlobal("hud", hud);
  env.SetGlobal("bar", bar);
  env.DoString(R"(
    hud.textType = CS.HUDCombatText.TextMeshType.Text3D
    hud.text = "5"
    tween = hud:TweenText(50, 0.5, true, CS.Engine.Tweening.Ease.OutQuad)
    bar.colorValue = { CS.HUDLifebar.StructData(0, CS.Engine.Color(1, 0, 0, 1)) }
    bar:OnHealthChanged(0.5)
  )");
  EXPECT_TRUE(hud->isText3D());
  EXPECT_EQ(Tweens::ActiveCount(), 1u);
  // Past the 0.5 s duration, so the easing no longer matters and the text is the exact target.
  rt.Tick(0.6f);
  EXPECT_EQ(hud->textMesh->text(), "50");
  EXPECT_EQ(bar->hp->color, (Color{1, 0, 0, 1}));
  // scaleDef was left untouched, so half health giving 0.5 means the default full width is 1.
  EXPECT_FLOAT_EQ(bar->hp->transform()->localScale().x, 0.5f);
}

}  // namespace
