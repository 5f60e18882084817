// Action watchers: each control or widget event reaches the script's
// Callback with the event's values, through the real binding.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ActionWatcherFixture.h"
#include "mvvm/watcher/ClickCooldownWatchers.h"
#include "mvvm/watcher/ControlActionWatchers.h"
#include "mvvm/watcher/ListScrollActionWatcher.h"
#include "mvvm/watcher/PointerWatchers.h"
#include "mvvm/watcher/WidgetActionWatchers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/ListViewAdapter.h"
#include "platform/ui/RichMeshText.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIParticleEmitter.h"
#include "richtext/RichTextScroll.h"
#include "uigraphics/HpSlider.h"
#include "uigraphics/TextHyperlink.h"
#include "uigraphics/TextNumberScroll.h"
#include "uikit/LongTouch.h"

namespace {

using namespace Oskrel::MVVM::Watcher;
using platform::Vector2;

class ActionWatchersTest : public actiontest::ActionWatcherFixture {
 protected:
  // A watcher of kind W on its own object at c (the pointer kinds).
  template <class W>
  std::shared_ptr<W> Own(const std::shared_ptr<platform::GameObject>& go) {
    auto w = go->AddComponent<W>();
    Global("w", w);
    return w;
  }
  template <class W, class T>
  std::shared_ptr<W> Over(const std::shared_ptr<platform::GameObject>& go, const std::shared_ptr<T>& control) {
    auto w = AddWatcher<W>(go, control);
    Global("w", w);
    return w;
  }
};

TEST_F(ActionWatchersTest, EachKindPassesItsEventToCallback) {
  struct Case {
    const char* kind;
    std::function<void(Vector2)> cause;  // builds the view at a screen point and raises the event
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"ButtonClickWatcher",
       [&](Vector2 c) {
         auto go = Place("Button", c);
         Over<ButtonClickWatcher>(go, go->AddComponent<platform::Button>());
         Run("w.Callback = note");
         events->Click(c);
       },
       "()"},
      {"DropdownActionWatcher",
       [&](Vector2 c) {
         auto go = Place("Dropdown", c);
         auto dd = go->AddComponent<platform::Dropdown>();
         dd->AddOptions(std::vector<std::string>{"a", "b", "c"});
         Over<DropdownActionWatcher>(go, dd);
         Run("w.Callback = note");
         dd->Choose(2);
       },
       "2"},
      {"SliderActionWatcher",
       [&](Vector2 c) {
         auto go = Place("Slider", c, {200, 20});
         Over<SliderActionWatcher>(go, go->AddComponent<platform::Slider>());
         Run("w.Callback = note");
         events->Click(c - Vector2{50, 0});  // a quarter along
       },
       "0.25"},
      {"ToggleActionWatcher",
       [&](Vector2 c) {
         auto go = Place("Toggle", c);
         Over<ToggleActionWatcher>(go, go->AddComponent<platform::Toggle>());
         Run("w.Callback = note");
         events->Click(c);
         events->Click(c);
       },
       "true;false"},
      {"ScrollRectActionWatcher",
       [&](Vector2 c) {
         auto go = Place("Scroll", c);
         auto content = Place("Content", c, {300, 100}, false, go);
         auto view = go->AddComponent<platform::ScrollRect>();
         view->content = Rect(content);
         Over<ScrollRectActionWatcher>(go, view);
         Run("w.Callback = note");
         view->SetHorizontalNormalizedPosition(0.25f);
       },
       "0.25,0.00"},
      {"UIParticleActionWatcher",
       [&](Vector2 c) {
         auto go = Place("Burst", c, {100, 100}, false);
         auto fx = go->AddComponent<platform::UIParticleEmitter>();
         fx->emissionRate = 1;  // one particle
         fx->lifetime = 0.5f;
         Over<UIParticleActionWatcher>(go, fx);
         Run("w.Callback = note");
         fx->Play();
         rt.Tick(0.5f);
       },
       "Started;First;Any;Last;Stop"},
      {"AnimationEventWatcher",
       [&](Vector2 c) {
         auto go = Place("Clip", c, {100, 100}, false);
         Own<AnimationEventWatcher>(go);
         Run("w.Callback = note");
         go->SendMessage("TriggerEvent");  // what an authored clip event does
         Run("w:TriggerEvent()");
       },
       "();()"},
      {"HpSliderActionWatcher",
       [&](Vector2 c) {
         auto go = Place("Hp", c, {200, 20}, false);
         auto hp = go->AddComponent<HpSlider>();
         Over<HpSliderActionWatcher>(go, hp);
         Run("w.Callback = note");
         hp->SetValue(0.5f);
       },
       "0.50"},
      {"LongTouchWatcher",
       [&](Vector2 c) {
         auto go = Place("Hold", c);
         Over<LongTouchWatcher>(go, go->AddComponent<Oskrel::LongTouch>());
         Run("w.Callback = note");
         events->Click(c);  // a short press counts once
         events->PointerDown(c);
         rt.Tick(0.45f);  // held past HoldTime
         events->PointerUp(c);
       },
       "();()"},
      {"PointerDownWatcher",
       [&](Vector2 c) {
         Own<PointerDownWatcher>(Place("Down", c));
         Run("w.Callback = note");
         events->Click(c);
       },
       "()"},
      {"PointerUpWatcher",
       [&](Vector2 c) {
         auto go = Place("Up", c);
         go->AddComponent<platform::Button>();  // takes the press the release goes back to
         Own<PointerUpWatcher>(go);
         Run("w.Callback = note");
         events->PointerDown(c);
         rt.Tick(0.1f);
         events->PointerUp(c + Vector2{200, 0});  // released elsewhere: still the pressed object's
       },
       "()"},
      {"PointerEnterWatcher",
       [&](Vector2 c) {
         Own<PointerEnterWatcher>(Place("Enter", c));
         Run("w.Callback = note");
         events->PointerMove(c);
         events->PointerMove(c + Vector2{10, 10});  // still inside
       },
       "()"},
      {"PointerExitWatcher",
       [&](Vector2 c) {
         Own<PointerExitWatcher>(Place("Exit", c));
         Run("w.Callback = note");
         events->PointerMove(c);
         events->PointerMove({1070, 1910});
       },
       "1070.00,1910.00"},
      {"RichTextScrollActionWatcher",
       [&](Vector2 c) {
         auto mask = Place("Mask", c, {100, 40}, false);
         auto textObj = Place("Marquee", c, {100, 40}, false, mask);
         textObj->AddComponent<platform::RichMeshText>();
         auto marquee = textObj->AddComponent<RichTextScroll>();
         marquee->Reset();
         marquee->loop = 1;
         marquee->interval = 0;
         marquee->speed = 100000;
         Over<RichTextScrollActionWatcher>(textObj, marquee);
         Run("w.Callback = note");
         marquee->SetText("news");
         for (int i = 0; i < 10; ++i) rt.Tick(0.05f);
       },
       "()"},
      {"TextNumberScrollActionWatcher",
       [&](Vector2 c) {
         auto go = Place("Coins", c, {200, 40}, false);
         go->AddComponent<platform::Text>();
         auto roll = go->AddComponent<TextNumberScroll>();
         roll->duration = 0.2f;
         Over<TextNumberScrollActionWatcher>(go, roll);
         Run("w.Callback = note");
         roll->Scroll(10);  // the first target is shown at once
         roll->Scroll(500);
         for (int i = 0; i < 10; ++i) rt.Tick(0.05f);
       },
       "()"},
      {"TextHyperlinkClickWatcher",
       [&](Vector2 c) {
         // Font size 20: glyphs 10 wide, lines 24 high; the link's box is local (-70..-30, 26..50).
         auto go = Place("Link", c, {200, 100}, false);
         auto link = go->AddComponent<Hyperlink::TextHyperlink>();
         link->SetFontSize(20);
         link->SetText("Go <a href=shop>Shop</a>");
         link->RebuildImmediate();
         Over<TextHyperlinkClickWatcher>(go, link);
         Run("w.Callback = note");
         events->Click(c + Vector2{-60, 30});
       },
       "shop,Shop"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& k = cases[i];
    Vector2 centre{150.f + 250.f * static_cast<float>(i % 4), 200.f + 250.f * static_cast<float>(i / 4)};
    k.cause(centre);
    EXPECT_EQ(Got(), k.expected) << k.kind;
    // Cleared, the watcher stays subscribed and calls nothing.
    Run("w.Callback = nil");
    events->PointerMove({1075, 5});
    EXPECT_EQ(Got(), "") << k.kind;
  }
  EXPECT_EQ(log.Count(platform::LogType::Error), 0u);
}

// A list view of ten 100-unit rows in a 400-unit viewport: 600 units of scroll.
TEST_F(ActionWatchersTest, ListScrollReportsThePositionUntilTheWatcherIsDestroyed) {
  auto view = Place("List", {540, 960}, {400, 400}, false);
  auto content = Place("Content", {540, 960}, {400, 0}, false, view);
  auto row = platform::GameObject::CreateWithRectTransform("Row");
  Rect(row)->SetSizeDelta({400, 100});
  row->SetActive(false);
  auto list = view->AddComponent<platform::ListViewAdapter>();
  list->Params().content = Rect(content);
  list->Params().itemPrefab = row;
  list->Params().defaultItemSize = 100;
  list->Init();
  list->ResetItems(10);
  auto w = AddWatcher<ListScrollActionWatcher>(view, std::shared_ptr<platform::Component>(list));
  Global("w", w);
  EXPECT_TRUE(w->ValidateTarget());
  Run("w.Callback = note");
  list->SetScrollOffset(300);
  list->SetScrollOffset(600);
  EXPECT_EQ(Got(), "0.50;1.00");
  // Destroyed: its listener leaves the list.
  size_t before = list->ScrollPositionChanged.Count();
  Run("w.Callback = note");
  platform::Destroy(w);
  rt.Tick(0.02f);
  EXPECT_EQ(list->ScrollPositionChanged.Count(), before - 1);
  list->SetScrollOffset(0);
  EXPECT_EQ(Got(), "");
}

TEST_F(ActionWatchersTest, ListScrollRefusesATargetThatIsNoListAtCreation) {
  auto view = Place("NotAList", {540, 960}, {400, 400});
  auto w = AddWatcher<ListScrollActionWatcher>(view, std::shared_ptr<platform::Component>(view->GetComponent<platform::Image>()));
  EXPECT_FALSE(w->ValidateTarget());
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "Specified cast is not valid"));
  log.Clear();
  Place("NoTarget", {540, 960})->AddComponent<ListScrollActionWatcher>();
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "NullReferenceException"));
}

}  // namespace
