// The small UI helpers over real widgets, a stepped runtime and an event
// system, driven from Lua where scripts drive them.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/DeviceProfile.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/lua/LuaBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFixture.h"
#include "support/LuaText.h"
#include "uikit/DestroySelf.h"
#include "uikit/HideSelf.h"
#include "uikit/ImagePointerEvent.h"
#include "uikit/InvertedToggleEvent.h"
#include "uikit/LongTouch.h"
#include "uikit/NoDrawGraphic.h"
#include "uikit/ObjectsSwitcher.h"
#include "uikit/OpenUrl.h"
#include "uikit/RefreshCanvas.h"
#include "uikit/ScrollToChild.h"
#include "uikit/TutorialFinger.h"
#include "uikit/UIFollowTarget.h"

namespace {

using platform::GameObject;
using platform::Vector2;

class SmallComponentsTest : public uitest::UiFixture {
 protected:
  // The canvas's portrait screen.
  void SetUp() override {
    saved_ = platform::DeviceProfile::Current().screen;
    platform::DeviceProfile::Current().screen.width = 1080;
    platform::DeviceProfile::Current().screen.height = 1920;
  }
  void TearDown() override {
    platform::Time::SetTimeScale(1);
    platform::DeviceProfile::Current().screen = saved_;
  }
  decltype(platform::DeviceProfile::Current().screen) saved_;
  // Steps whole frames of dt until `seconds` more have passed.
  void Run(float seconds, float dt = 0.01f) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / dt)); i < n; ++i) runtime.Tick(dt);
  }
  std::string Lua(const std::string& code) { return quortest::FirstText(env, code); }
  platform::lua::LuaEnv env;
};

TEST_F(SmallComponentsTest, FollowTargetKeepsTheElementOnScreen) {
  // An orthographic camera on which one world unit is one pixel, the
  // screen centre at the world origin.
  auto camGo = GameObject::Create("Cam");
  auto cam = camGo->AddComponent<platform::Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 960;
  camGo->transform()->SetPosition({0, 0, -10});
  auto target = GameObject::Create("Hero")->transform();
  auto element = Place("Bar", {540, 960}, {200, 50});
  auto follow = element->AddComponent<Fendo::UIFollowTarget>();
  follow->canvasValue = canvas;
  follow->target = target;
  follow->mainCameraValue = cam;
  struct Case {
    Vector2 world;  // = screen point - centre
    bool limit;
    Vector2 screen;
  } cases[] = {
      {{-510, 0}, false, {30, 960}},  {{-510, 0}, true, {100, 960}},   // 30 px from the left: 70 px right
      {{520, 0}, true, {980, 960}},   {{0, -950}, true, {540, 25}},    // the right edge, the bottom edge
      {{0, 955}, true, {540, 1895}},  {{0, 0}, true, {540, 960}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.world.x << "," << c.world.y << " limit " << c.limit);
    target->SetPosition({c.world.x, c.world.y, 0});
    follow->limitInScreen = c.limit;
    runtime.Tick(0.02f);  // placed after the frame's updates
    auto p = element->transform()->position();
    EXPECT_NEAR(p.x, c.screen.x, 0.01);
    EXPECT_NEAR(p.y, c.screen.y, 0.01);
  }
  // Offsets on both sides of the projection.
  follow->limitInScreen = false;
  follow->adjustPos = {5, 6};
  follow->adjustModelPos = {10, 0, 0};
  target->SetPosition({0, 0, 0});
  env.SetGlobal("follow", follow);
  env.DoString("follow:Follow()");
  EXPECT_NEAR(element->transform()->position().x, 555, 0.01);
  EXPECT_NEAR(element->transform()->position().y, 966, 0.01);
  // Without a camera the frame is skipped.
  follow->mainCameraValue = nullptr;
  camGo->SetActive(false);
  target->SetPosition({-300, 0, 0});
  runtime.Tick(0.02f);
  EXPECT_NEAR(element->transform()->position().x, 555, 0.01);
}

TEST_F(SmallComponentsTest, LongTouchRepeatsWhileHeldAndTapsOnce) {
  auto go = Place("Hold", {540, 960}, {100, 100});
  go->AddComponent<platform::Image>();
  auto touch = go->AddComponent<Oskrel::LongTouch>();
  env.SetGlobal("touch", touch);
  env.DoString("count = 0 touch:OnTouch('+', function() count = count + 1 end)");
  auto count = [&] { return std::stoi(Lua("return count")); };

  // A tap: released at 0.2 s, one touch on release.
  events->PointerDown({540, 960});
  Run(0.2f);
  EXPECT_EQ(count(), 0);
  events->PointerUp({540, 960});
  EXPECT_EQ(count(), 1);

  // Held at time scale 0 (real time runs on): the first at 0.4 s, then every 0.05 s.
  platform::Time::SetTimeScale(0);
  env.DoString("count = 0 touch:OnPointerDown()");
  Run(0.38f);
  EXPECT_EQ(count(), 0);
  Run(0.04f);
  EXPECT_EQ(count(), 1);
  Run(0.05f);
  EXPECT_EQ(count(), 2);
  // A second press restarts the watch: one routine, counting from zero.
  env.DoString("touch:OnPointerDown()");
  Run(0.2f);
  EXPECT_EQ(count(), 2);
  // Left, then released: handled once, and no tap after repeats began.
  Run(0.22f);
  EXPECT_EQ(count(), 3);
  env.DoString("touch:OnPointerExit() touch:OnPointerUp()");
  Run(0.2f);
  EXPECT_EQ(count(), 3);
  EXPECT_FALSE(touch->Watching());

  // Without the single tap a quick release raises nothing.
  env.DoString("count = 0 touch.EnableOneTouch = false touch:OnPointerDown() touch:OnPointerUp()");
  EXPECT_EQ(count(), 0);
}

TEST_F(SmallComponentsTest, SwitcherWrapsOnceAtEitherEnd) {
  auto host = GameObject::Create("Switcher");
  auto sw = host->AddComponent<ObjectsSwitcher>();
  for (const char* n : {"a", "b", "c"}) sw->list.push_back(GameObject::Create(n));
  std::vector<std::string> names;
  sw->outputName.AddListener([&](const std::string& n) { names.push_back(n); });
  struct Case {
    int delta;
    int index;
  } cases[] = {{2, 2}, {1, 0}, {-1, 2}, {-2, 0}, {5, 0}, {-5, 2}, {-1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.delta);
    sw->Switch(c.delta);
    EXPECT_EQ(sw->Index(), c.index);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(sw->list[i]->activeSelf(), i == c.index);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"c", "a", "c", "a", "a", "c", "b"}));
  GameObject::Create("Empty")->AddComponent<ObjectsSwitcher>()->Switch(1);  // nothing to show: no fault
}

class ScrollToChildTest : public SmallComponentsTest {
 protected:
  // A vertical list: a 400 x 400 view over content of the given height,
  // hung from the view's top, with one 100 px row 1500 px below that top.
  void Build(float contentHeight) {
    auto view = Place("List", {540, 960}, {400, 400});
    scroll = view->AddComponent<platform::ScrollRect>();
    scroll->horizontal = false;
    auto content = GameObject::CreateWithRectTransform("Content", view->transform());
    auto c = Rect(content);
    c->SetAnchorMin({0.5f, 1});
    c->SetAnchorMax({0.5f, 1});
    c->SetPivot({0.5f, 1});
    c->SetSizeDelta({400, contentHeight});
    scroll->content = c;
    auto row = GameObject::CreateWithRectTransform("Row", content->transform());
    child = Rect(row);
    child->SetAnchorMin({0.5f, 1});
    child->SetAnchorMax({0.5f, 1});
    child->SetSizeDelta({400, 100});
    child->SetAnchoredPosition({0, -1500});
    scroller = view->AddComponent<Oskrel::ScrollToChild>();
    env.SetGlobal("scroller", scroller);
    env.SetGlobal("row", child);
  }
  std::shared_ptr<platform::ScrollRect> scroll;
  std::shared_ptr<platform::RectTransform> child;
  std::shared_ptr<Oskrel::ScrollToChild> scroller;
};

TEST_F(ScrollToChildTest, AVerticalListCentresTheChildOnItsAxisOnly) {
  Build(2000);
  scroll->SetVerticalNormalizedPosition(1);
  platform::Time::SetTimeScale(0);  // unscaled by default
  env.DoString("scroller.Child = row");
  EXPECT_FALSE(scroller->AxisTween(0));
  ASSERT_TRUE(scroller->AxisTween(1));
  Run(0.6f);
  auto viewCentre = Rect(scroll->gameObject())->position();
  EXPECT_NEAR(child->position().y, viewCentre.y, 0.5);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.1875f, 1e-4);
  EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0);
}

TEST_F(ScrollToChildTest, ContentThatFitsTheViewIsLeftAlone) {
  Build(300);
  env.DoString("scroller.Child = row");
  EXPECT_FALSE(scroller->AxisTween(1));
  Run(0.6f);
  EXPECT_FALSE(std::isnan(scroll->content->anchoredPosition().y));
  EXPECT_EQ(scroll->content->anchoredPosition().y, 0);
}

TEST_F(SmallComponentsTest, TutorialOverlayPassesTouchesOnlyToItsTarget) {
  auto button = Place("Start", {540, 960}, {200, 100});
  button->AddComponent<platform::Image>();
  auto btn = button->AddComponent<platform::Button>();
  int plainClicks = 0;
  btn->onClick().AddListener([&] { ++plainClicks; });
  auto overlay = PlaceImage("Overlay", {540, 960}, {1080, 1920})->gameObject();
  auto finger = Place("Finger", {0, 0}, {10, 10});
  finger->SetActive(false);
  auto tutorial = overlay->AddComponent<Oskrel::TutorialFinger>();
  tutorial->Finger = finger->transform();
  env.SetGlobal("tutorial", tutorial);
  env.DoString("clicks = 0 tutorial.OnClick = function() clicks = clicks + 1 end");

  platform::LogCapture log;
  env.DoString("tutorial:SetTarget('Canvas/Start')");
  EXPECT_TRUE(finger->activeSelf());
  runtime.Tick(0.02f);
  EXPECT_NEAR(finger->transform()->position().x, 540, 0.01);  // follows its target
  EXPECT_EQ(events->HitAt({100, 100}), overlay);               // caught beside the button
  events->Click({100, 100});
  EXPECT_EQ(Lua("return clicks"), "0");
  events->Click({540, 960});
  EXPECT_EQ(Lua("return clicks"), "1");
  EXPECT_EQ(plainClicks, 1);

  struct Bad {
    const char* path;
    std::string error;
  } bad[] = {{"", "TutorialFinger path is empty"},
             {"Canvas/Nope", "TutorialFinger Canvas/Nope not find"},
             {"Plain", "TutorialFinger Plain require RectTransform"}};
  GameObject::Create("Plain");
  for (const auto& b : bad) {
    env.DoString(std::string("tutorial:SetTarget('") + b.path + "')");
    EXPECT_TRUE(log.Contains(platform::LogType::Error, b.error)) << b.error;
  }
  // Neither a button nor a toggle: the error, no target, the finger hidden.
  auto label = Place("Label", {100, 100}, {50, 50});
  tutorial->SetTarget(Rect(label));
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "require Button/Toggle"));
  EXPECT_FALSE(tutorial->Target());
  EXPECT_FALSE(finger->activeSelf());
  EXPECT_FALSE(tutorial->IsRaycastLocationValid({540, 960}, nullptr));

  // A toggle counts only when turned on; the old button is unhooked.
  auto toggleGo = Place("Check", {100, 1800}, {50, 50});
  auto toggle = toggleGo->AddComponent<platform::Toggle>();
  tutorial->SetTarget(Rect(toggleGo));
  btn->Press();
  toggle->SetIsOn(true);
  toggle->SetIsOn(false);
  EXPECT_EQ(Lua("return clicks"), "2");
  env.DoString("tutorial:RemoveTarget()");
  toggle->SetIsOn(true);
  EXPECT_EQ(Lua("return clicks"), "2");
  EXPECT_FALSE(finger->activeSelf());
}

TEST_F(SmallComponentsTest, TimedHideAndDestroyRunOnGameTime) {
  auto go = GameObject::Create("Toast");
  auto hide = go->AddComponent<Oskrel::HideSelf>();
  Run(1.5f);
  hide->SetEnabled(false);
  hide->SetEnabled(true);  // the full ttl again from here
  Run(1.5f);
  EXPECT_TRUE(go->activeSelf());
  Run(0.6f);
  EXPECT_FALSE(go->activeSelf());

  // Set up as a template would: ttl in place before the object wakes.
  auto doomed = GameObject::Create("Doomed");
  doomed->SetActive(false);
  doomed->AddComponent<Oskrel::DestroySelf>()->ttl = 1;
  platform::Time::SetTimeScale(0);
  doomed->SetActive(true);
  go->SetActive(true);
  Run(3);
  EXPECT_TRUE(go->activeSelf());
  EXPECT_FALSE(doomed->IsDestroyed());
  platform::Time::SetTimeScale(1);
  Run(0.9f);
  EXPECT_FALSE(doomed->IsDestroyed());
  Run(0.15f);
  EXPECT_TRUE(doomed->IsDestroyed());
  Run(1.0f);
  EXPECT_FALSE(go->activeSelf());
}

TEST_F(SmallComponentsTest, HoverColoursInvertedToggleUrlButtonAndInvisibleTarget) {
  auto img = PlaceImage("Hover", {200, 200}, {100, 100});
  img->SetColor({0, 0, 0, 1});
  auto hover = img->gameObject()->AddComponent<Oskrel::ImagePointerEvent>();
  EXPECT_EQ(img->color(), (platform::Color{1, 1, 1, 1}));  // normal at creation
  hover->m_HighlightedColor = {1, 0, 0, 1};
  events->PointerMove({200, 200});
  EXPECT_EQ(img->color(), (platform::Color{1, 0, 0, 1}));
  events->PointerMove({900, 1800});
  EXPECT_EQ(img->color(), (platform::Color{1, 1, 1, 1}));

  auto tg = Place("Mute", {100, 100}, {10, 10});
  auto toggle = tg->AddComponent<platform::Toggle>();
  auto inverted = tg->AddComponent<Oskrel::InvertedToggleEvent>();
  std::vector<bool> seen;
  inverted->onValueChanged.AddListener([&](bool v) { seen.push_back(v); });
  toggle->SetIsOn(true);
  toggle->SetIsOn(false);
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));

  auto link = Place("Link", {800, 200}, {10, 10});
  auto button = link->AddComponent<platform::Button>();
  auto open = link->AddComponent<Oskrel::OpenUrl>();
  auto before = platform::DeviceProfile::Current().record.openedUrls.size();
  button->Press();  // no url: nothing
  open->url = "https://example.com/help";
  button->Press();
  ASSERT_EQ(platform::DeviceProfile::Current().record.openedUrls.size(), before + 1);
  EXPECT_EQ(platform::DeviceProfile::Current().record.openedUrls.back(), "https://example.com/help");

  auto blocker = Place("Blocker", {540, 1500}, {200, 200});
  auto nodraw = blocker->AddComponent<Oskrel::NoDrawGraphic>();
  EXPECT_EQ(events->HitAt({540, 1500}), blocker);
  nodraw->Rebuild();
  const int builds = nodraw->RebuildCount();
  nodraw->SetColor({1, 0, 0, 1});  // a dirty request: ignored
  nodraw->Rebuild();
  EXPECT_EQ(nodraw->RebuildCount(), builds);
  nodraw->RebuildImmediate();
  EXPECT_TRUE(nodraw->Vertices().empty());
}

// Records each axis pass of its own, by object name.
class RecordingFitter : public platform::ContentSizeFitter {
  QUOR_OBJECT(RecordingFitter, "Test.RecordingFitter", platform::ContentSizeFitter)
 public:
  static inline std::vector<std::string>* passes = nullptr;
  void SetLayoutHorizontal() override {
    if (passes) passes->push_back(gameObject()->Name() + ".h");
    ContentSizeFitter::SetLayoutHorizontal();
  }
  void SetLayoutVertical() override {
    if (passes) passes->push_back(gameObject()->Name() + ".v");
    ContentSizeFitter::SetLayoutVertical();
  }
};

TEST_F(SmallComponentsTest, RefreshCanvasAppliesFittersLastFoundFirst) {
  auto root = Place("Root", {540, 960}, {500, 500});
  auto a = Place("A", {540, 960}, {100, 100}, root);
  auto b = Place("B", {540, 960}, {100, 100}, root);
  a->AddComponent<RecordingFitter>();
  b->AddComponent<RecordingFitter>();
  auto refresh = root->AddComponent<Oskrel::RefreshCanvas>();
  std::vector<std::string> passes;
  RecordingFitter::passes = &passes;
  env.SetGlobal("refresh", refresh);
  env.DoString("refresh:RefreshUICanvas()");
  RecordingFitter::passes = nullptr;
  // Each fitter, last found first: its two axes, then its own rebuild.
  ASSERT_GE(passes.size(), 8u);
  std::vector<std::string> tail(passes.end() - 8, passes.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"B.h", "B.v", "B.h", "B.v", "A.h", "A.v", "A.h", "A.v"}));
}

}  // namespace
