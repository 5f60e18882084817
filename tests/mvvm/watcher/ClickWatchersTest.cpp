// Clicks with a cooldown on real time, and runs of quick clicks.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ActionWatcherFixture.h"
#include "mvvm/watcher/ClickCooldownWatchers.h"
#include "mvvm/watcher/PointerWatchers.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "uigraphics/TextHyperlink.h"

namespace {

using namespace Oskrel::MVVM::Watcher;
using platform::GameObject;
using platform::Vector2;

class ClickWatchersTest : public actiontest::ActionWatcherFixture {
 protected:
  struct View {
    std::shared_ptr<GameObject> panel;  // the clickable's parent
    std::function<void()> click;
    const char* noted;  // what one call notes
  };
  // A view of one of the two cooling kinds at c, as global w.
  View Make(const std::string& kind, Vector2 c) {
    auto panel = Place("Panel", c, {240, 120}, false);
    if (kind == "ButtonClickWatcher") {
      auto go = Place("Button", c, {100, 100}, true, panel);
      auto button = go->AddComponent<platform::Button>();
      Global("w", AddWatcher<ButtonClickWatcher>(go, button));
      Global("btn", button);
      return {panel, [this, c] { events->Click(c); }, "()"};
    }
    auto go = Place("Link", c, {200, 100}, false, panel);
    auto link = go->AddComponent<Hyperlink::TextHyperlink>();
    link->SetFontSize(20);
    link->SetText("Go <a href=shop>Shop</a>");
    link->RebuildImmediate();
    Global("w", AddWatcher<TextHyperlinkClickWatcher>(go, link));
    return {panel, [this, c] { events->Click(c + Vector2{-60, 30}); }, "shop,Shop"};
  }
  static std::string Times(const char* noted, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += (i ? ";" : "") + std::string(noted);
    return s;
  }
};

const char* const kCoolingKinds[] = {"ButtonClickWatcher", "TextHyperlinkClickWatcher"};

TEST_F(ClickWatchersTest, CooldownIgnoresEventsForHalfARealSecondAtAnyTimeScale) {
  float x = 200;
  for (const char* kind : kCoolingKinds) {
    for (float scale : {1.f, 0.f}) {
      View v = Make(kind, {x, 500});
      x += 300;
      platform::Time::SetTimeScale(scale);
      Run("w.Callback = note");
      v.click();
      v.click();  // cooldown off: every click calls
      EXPECT_EQ(Got(), Times(v.noted, 2)) << kind;

      Run("w.OpenCooldown = true");
      v.click();
      rt.Tick(0.3f);
      v.click();  // 0.3 s later: ignored
      EXPECT_EQ(Got(), Times(v.noted, 1)) << kind << " at scale " << scale;
      rt.Tick(0.3f);
      v.click();  // 0.6 s after the first
      EXPECT_EQ(Got(), Times(v.noted, 1)) << kind << " at scale " << scale;
      Run("w.Callback = nil");
      rt.Tick(1);
    }
  }
}

TEST_F(ClickWatchersTest, HidingThePanelEndsTheCooldownAndItsPendingEnd) {
  float x = 200;
  for (const char* kind : kCoolingKinds) {
    View v = Make(kind, {x, 800});
    x += 400;
    Run("w.OpenCooldown = true w.Callback = note");
    v.click();
    rt.Tick(0.2f);
    v.panel->SetActive(false);
    v.panel->SetActive(true);
    v.click();  // the cooldown ended with the panel
    EXPECT_EQ(Got(), Times(v.noted, 2)) << kind;
    // The new cooldown runs its full half second: the first one's end was dropped.
    rt.Tick(0.35f);
    v.click();
    EXPECT_EQ(Got(), "") << kind;
    rt.Tick(0.2f);
    v.click();
    EXPECT_EQ(Got(), v.noted) << kind;
    Run("w.Callback = nil");
  }
}

TEST_F(ClickWatchersTest, AnErrorInCallbackLeavesThroughTheClickAndSetsNoCooldown) {
  float x = 200;
  for (const char* kind : kCoolingKinds) {
    View v = Make(kind, {x, 1100});
    x += 400;
    Run("w.OpenCooldown = true w.Callback = function() error('tapped out') end");
    EXPECT_ANY_THROW(v.click()) << kind;
    Run("w.Callback = note");
    v.click();  // at once: no cooldown was set
    EXPECT_EQ(Got(), v.noted) << kind;
    Run("w.Callback = nil");
  }
  // From a script's own press the error reaches the script.
  Make("ButtonClickWatcher", {540, 1500});
  Run("w.OpenCooldown = true w.Callback = function() error('tapped out') end");
  EXPECT_NE(ErrorOf("btn:Press()").find("tapped out"), std::string::npos);
  Run("w.Callback = note btn:Press()");
  EXPECT_EQ(Got(), "()");
}

// One object with both cooling kinds: the reset message reaches every
// component answering it, so the first cooldown's end ends the other's too.
TEST_F(ClickWatchersTest, TheResetMessageEndsEveryCooldownOnTheObject) {
  Vector2 c{540, 960};
  auto go = Place("Both", c, {200, 100}, false);
  auto link = go->AddComponent<Hyperlink::TextHyperlink>();
  link->SetFontSize(20);
  link->SetText("Go <a href=shop>Shop</a>");
  link->RebuildImmediate();
  auto button = go->AddComponent<platform::Button>();
  Global("b", AddWatcher<ButtonClickWatcher>(go, button));
  Global("l", AddWatcher<TextHyperlinkClickWatcher>(go, link));
  Run("b.OpenCooldown = true l.OpenCooldown = true b.Callback = note l.Callback = note");
  button->Press();  // the button cools down until 0.5 s
  rt.Tick(0.3f);
  events->Click(c + Vector2{-60, 30});  // the link until 0.8 s
  rt.Tick(0.3f);
  events->Click(c + Vector2{-60, 30});  // 0.6 s: the button's end ended it
  // The click reaches the link, then the button beside it.
  EXPECT_EQ(Got(), "();shop,Shop;shop,Shop;()");
}

TEST_F(ClickWatchersTest, MultiClickCallsWhenAQuickRunReachesClickCount) {
  Vector2 c{540, 960};
  auto go = Place("Tap", c);
  Global("w", go->AddComponent<MultiClickWatcher>());
  Run("w.ClickCount = 3 w.HoldTime = 0.5 w.Callback = note");
  auto clicks = [&](int n) {
    for (int i = 0; i < n; ++i) {
      if (i) rt.Tick(0.2f);
      events->Click(c);
    }
  };
  clicks(2);
  EXPECT_EQ(Got(), "");
  rt.Tick(0.2f);
  clicks(1);  // the third
  EXPECT_EQ(Got(), "()");
  rt.Tick(0.2f);
  clicks(1);  // a fourth counts on and calls nothing
  EXPECT_EQ(Got(), "");
  // After a pause a new run starts; click times are real time.
  platform::Time::SetTimeScale(0);
  rt.Tick(1);
  clicks(3);
  EXPECT_EQ(Got(), "()");
  // Too slow: every click starts again.
  rt.Tick(1);
  for (int i = 0; i < 3; ++i) {
    rt.Tick(0.5f);
    events->Click(c);
  }
  EXPECT_EQ(Got(), "");
}

}  // namespace
