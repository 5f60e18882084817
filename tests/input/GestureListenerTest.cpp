#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "input/GestureListener.h"
#include "input/UIGestureDetection.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/lua/LuaBind.h"
#include "platform/ui/UiFixture.h"
#include "support/LuaText.h"

using namespace platform;
using Quor::Input::GestureListener;

namespace {

std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// A UI button area at (150, 900), a pickable sphere in front of the main
// camera at the screen centre, empty ground elsewhere.
class GestureListenerTest : public uitest::UiFixture {
 protected:
  void SetUp() override {
    ui = PlaceImage("button", {150, 900}, {200, 200});
    auto camObj = GameObject::Create("Main Camera");
    camObj->SetTag(Camera::kMainCameraTag);
    camera = camObj->AddComponent<Camera>();
    camObj->transform()->SetPosition({0, 0, -10});
    auto ball = GameObject::Create("Ball");
    ball->AddComponent<SphereCollider>()->radius = 1;
    runtime.Tick(0.02f);
  }
  void TearDown() override { Input::Reset(); }

  void Frame(float dt = 0.02f) { runtime.Tick(dt); }

  // Every event of the listener, spelled "Name(args)".
  void RecordAll(const std::shared_ptr<GestureListener>& l) {
    auto two = [this](const char* n) { return [this, n](float a, float b) { log.push_back(std::string(n) + "(" + Num(a) + "," + Num(b) + ")"); }; };
    auto none = [this](const char* n) { return [this, n] { log.push_back(std::string(n) + "()"); }; };
    auto rec = [this](const char* n) {
      return [this, n](Gesture g) {
        log.push_back(std::string(n) + "(" + Num(g.position.x) + "," + Num(g.position.y) + "," +
                      (g.pickedUIElement ? g.pickedUIElement->Name() : "-") + ")");
      };
    };
    l->OnPinchEvent.Add(two("OnPinchEvent"));
    l->OnPinchInEvent.Add(two("OnPinchInEvent"));
    l->OnPinchOutEvent.Add(two("OnPinchOutEvent"));
    l->OnPinchEndEvent.Add(none("OnPinchEndEvent"));
    l->OnLongTapEndEvent.Add(none("OnLongTapEndEvent"));
    l->OnSwipe2FingersStartEvent.Add(none("OnSwipe2FingersStartEvent"));
    l->OnSwipe2FingersEvent.Add(none("OnSwipe2FingersEvent"));
    l->OnSwipe2FingersEndEvent.Add(none("OnSwipe2FingersEndEvent"));
    l->OnTouchStart2FingersEvent.Add(none("OnTouchStart2FingersEvent"));
    l->OnTouchEnd2FingersEvent.Add(none("OnTouchEnd2FingersEvent"));
    l->OnCancelEvent.Add(none("OnCancelEvent"));
    l->OnCancel2FingersEvent.Add(none("OnCancel2FingersEvent"));
    l->OnDragStartEvent.Add(two("OnDragStartEvent"));
    l->OnDragEvent.Add(two("OnDragEvent"));
    l->OnSimpleTapEvent.Add(two("OnSimpleTapEvent"));
    l->OnDoubleTapEvent.Add(two("OnDoubleTapEvent"));
    l->OnLongTapStartEvent.Add(two("OnLongTapStartEvent"));
    l->OnTouchStartEvent.Add(two("OnTouchStartEvent"));
    l->OnTouchDownEvent.Add(two("OnTouchDownEvent"));
    l->OnTouchUpEvent.Add(two("OnTouchUpEvent"));
    l->OnSwipeStartEvent.Add(two("OnSwipeStartEvent"));
    l->OnSwipeEvent.Add(two("OnSwipeEvent"));
    l->OnSwipeEndEvent.Add(two("OnSwipeEndEvent"));
    l->OnDragEndEvent.Add([this](float x, float y, float dx, float dy) {
      log.push_back("OnDragEndEvent(" + Num(x) + "," + Num(y) + "," + Num(dx) + "," + Num(dy) + ")");
    });
    l->OnLongTapEvent.Add([this](float x, float y, float dt) {
      log.push_back("OnLongTapEvent(" + Num(x) + "," + Num(y) + "," + Num(dt) + ")");
    });
    l->OnOverUIElementEvent.Add(rec("OnOverUIElementEvent"));
    l->OnUIElementTouchUpEvent.Add(rec("OnUIElementTouchUpEvent"));
  }
  bool Logged(const std::string& s) const { return std::find(log.begin(), log.end(), s) != log.end(); }
  int CountOf(const std::string& prefix) const {
    int n = 0;
    for (const auto& e : log) n += e.rfind(prefix, 0) == 0;
    return n;
  }

  std::shared_ptr<Image> ui;
  std::shared_ptr<Camera> camera;
  std::vector<std::string> log;
};

Vector2 Centre() { return {960, 540}; }

// Input scripts, each starting and ending with no finger down.
void Tap(Vector2 p) {
  Input::TouchBegin(0, p);
  Runtime::Current().Tick(0.02f);
  Input::TouchEnd(0, p);
  Runtime::Current().Tick(0.02f);
}
void Slide(Vector2 from, Vector2 to) {
  Input::TouchBegin(0, from);
  Runtime::Current().Tick(0.02f);
  Input::TouchMove(0, (from + to) * 0.5f);
  Runtime::Current().Tick(0.02f);
  Input::TouchMove(0, to);
  Runtime::Current().Tick(0.02f);
  Input::TouchEnd(0, to);
  Runtime::Current().Tick(0.02f);
}
void TwoFingers(Vector2 a0, Vector2 b0, Vector2 a1, Vector2 b1, bool cancel = false) {
  Input::TouchBegin(0, a0);
  Input::TouchBegin(1, b0);
  Runtime::Current().Tick(0.02f);
  Input::TouchMove(0, a1);
  Input::TouchMove(1, b1);
  Runtime::Current().Tick(0.02f);
  if (cancel) {
    Input::TouchCancel(1);
  } else {
    Input::TouchEnd(0, a1);
    Input::TouchEnd(1, b1);
  }
  Runtime::Current().Tick(0.02f);
  if (cancel) {
    Input::TouchEnd(0, a1);
    Runtime::Current().Tick(0.02f);
  }
}

}  // namespace

TEST_F(GestureListenerTest, ForwardedGesturesFromSimulatedTouchesReachTheirEvents) {
  auto l = GestureListener::Inst();
  ASSERT_NE(l, nullptr);
  RecordAll(l);
  const Vector2 ground{300, 200}, ball = Centre(), button{150, 900};
  struct Case {
    const char* gesture;
    std::function<void()> input;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"pinch in", [] { TwoFingers({500, 500}, {700, 500}, {510, 500}, {690, 500}); }, "OnPinchInEvent(-20,0.02)"},
      {"pinch end", [] { TwoFingers({500, 500}, {700, 500}, {510, 500}, {690, 500}); }, "OnPinchEndEvent()"},
      {"pinch out", [] { TwoFingers({500, 500}, {700, 500}, {490, 500}, {710, 500}); }, "OnPinchOutEvent(20,0.02)"},
      {"pinch", [] { TwoFingers({500, 500}, {700, 500}, {490, 500}, {710, 500}); }, "OnPinchEvent(20,0.02)"},
      {"drag", [&] { Slide(ball, ball + Vector2{0, 40}); }, "OnDragEvent(960,580)"},
      {"drag start", [&] { Slide(ball, ball + Vector2{0, 40}); }, "OnDragStartEvent(960,560)"},
      {"drag end", [&] { Slide(ball, ball + Vector2{0, 40}); }, "OnDragEndEvent(960,580,0,0)"},
      {"simple tap", [&] { Tap(ground); }, "OnSimpleTapEvent(300,200)"},
      {"double tap", [&] { Tap(ground); Tap(ground + Vector2{5, 0}); }, "OnDoubleTapEvent(305,200)"},
      {"long-tap start", [&] {
         Input::TouchBegin(0, ground);
         for (int i = 0; i < 60; ++i) Runtime::Current().Tick(0.02f);
         Input::TouchEnd(0, ground);
         Runtime::Current().Tick(0.02f);
       }, "OnLongTapStartEvent(300,200)"},
      {"long-tap end", [&] {
         Input::TouchBegin(0, ground);
         for (int i = 0; i < 60; ++i) Runtime::Current().Tick(0.02f);
         Input::TouchEnd(0, ground);
         Runtime::Current().Tick(0.02f);
       }, "OnLongTapEndEvent()"},
      {"long tap", [&] {
         Input::TouchBegin(0, ground);
         for (int i = 0; i < 60; ++i) Runtime::Current().Tick(0.02f);
         Input::TouchEnd(0, ground);
         Runtime::Current().Tick(0.02f);
       }, "OnLongTapEvent(300,200,0.02)"},
      {"two-finger touch start", [] { TwoFingers({500, 500}, {700, 500}, {500, 500}, {700, 500}); },
       "OnTouchStart2FingersEvent()"},
      {"two-finger drag end", [] { TwoFingers({500, 500}, {700, 500}, {500, 540}, {700, 540}); },
       "OnTouchEnd2FingersEvent()"},
      {"touch start", [&] { Tap(ground); }, "OnTouchStartEvent(300,200)"},
      {"touch up", [&] { Tap(ground); }, "OnTouchUpEvent(300,200)"},
      {"over UI element", [&] { Tap(button); }, "OnOverUIElementEvent(150,900,button)"},
      {"UI element touch up", [&] { Tap(button); }, "OnUIElementTouchUpEvent(150,900,button)"},
      {"swipe", [&] { Slide(ground, ground + Vector2{60, 0}); }, "OnSwipeEvent(360,200)"},
      {"swipe start", [&] { Slide(ground, ground + Vector2{60, 0}); }, "OnSwipeStartEvent(330,200)"},
      {"swipe end", [&] { Slide(ground, ground + Vector2{60, 0}); }, "OnSwipeEndEvent(360,200)"},
      {"two-finger swipe", [&] {
         l->Set2FingersSwipeSwitch(true);
         TwoFingers({500, 500}, {700, 500}, {500, 540}, {700, 540});
         l->Set2FingersSwipeSwitch(false);
       }, "OnSwipe2FingersEvent()"},
      {"two-finger swipe end", [&] {
         l->Set2FingersSwipeSwitch(true);
         TwoFingers({500, 500}, {700, 500}, {500, 540}, {700, 540});
         l->Set2FingersSwipeSwitch(false);
       }, "OnSwipe2FingersEndEvent()"},
      {"two-finger swipe start", [&] {
         l->Set2FingersSwipeSwitch(true);
         TwoFingers({500, 500}, {700, 500}, {500, 540}, {700, 540});
         l->Set2FingersSwipeSwitch(false);
       }, "OnSwipe2FingersStartEvent()"},
      {"cancel", [&] {
         Input::TouchBegin(0, ground);
         Runtime::Current().Tick(0.02f);
         Input::TouchCancel(0);
         Runtime::Current().Tick(0.02f);
       }, "OnCancelEvent()"},
      {"two-finger cancel", [] { TwoFingers({500, 500}, {700, 500}, {500, 500}, {700, 500}, true); },
       "OnCancel2FingersEvent()"},
      {"touch down", [&] { Slide(ground, ground); }, "OnTouchDownEvent(300,200)"},
  };
  ASSERT_EQ(cases.size(), static_cast<size_t>(kForwardedGestureCount));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gesture);
    log.clear();
    Frame(1);  // well past the double-tap time
    c.input();
    EXPECT_TRUE(Logged(c.expected)) << ::testing::PrintToString(log);
  }

  // Dragging the ball: the three drag events and no swipe; tapping the
  // button reports only the UI events (UI mode).
  log.clear();
  Frame(1);
  Slide(ball, ball + Vector2{0, 40});
  EXPECT_EQ(CountOf("OnDragStartEvent"), 1);
  EXPECT_EQ(CountOf("OnSwipe"), 0);
  log.clear();
  Frame(1);
  Tap(button);
  EXPECT_EQ(log, (std::vector<std::string>{"OnOverUIElementEvent(150,900,button)",
                                           "OnUIElementTouchUpEvent(150,900,button)"}));
}

TEST_F(GestureListenerTest, TwoFingerDragsNeverReachTheDragEvents) {
  auto l = GestureListener::Inst();
  RecordAll(l);
  for (int touches : {1, 2, 3}) {
    SCOPED_TRACE(touches);
    log.clear();
    Gesture g;
    g.touchCount = touches;
    g.position = {10, 20};
    for (auto kind : {GestureKind::DragStart, GestureKind::Drag, GestureKind::DragEnd})
      GestureRecognizer::Emit(kind, g);
    EXPECT_EQ(CountOf("OnDrag"), touches == 1 ? 3 : 0);
  }
  // Two real fingers on the ball with two-finger gestures off: the drag is
  // reported with two touches and dropped.
  l->Set2FingersGestureSwitch(false);
  log.clear();
  Input::TouchBegin(0, Centre());
  Input::TouchBegin(1, Centre() + Vector2{300, 0});
  Frame();
  Input::TouchMove(0, Centre() + Vector2{0, 50});
  Frame();
  Input::TouchEnd(0, Centre() + Vector2{0, 50});
  Input::TouchEnd(1, Centre() + Vector2{300, 0});
  Frame();
  EXPECT_EQ(CountOf("OnDrag"), 0);
  EXPECT_EQ(CountOf("OnTouchStartEvent"), 1);
}

TEST_F(GestureListenerTest, InstMakesOneListenerAndAppliesTheStartSettingsOnce) {
  auto r = std::make_shared<int>(0);
  auto a = GestureListener::Inst();
  ASSERT_NE(a, nullptr);
  auto rec = a->GetRecognizer();
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(GestureListener::_recognizer.lock(), rec);
  EXPECT_FALSE(rec->enable2FingersSwipe);
  EXPECT_FALSE(rec->enableTwist);
  EXPECT_EQ(rec->minPinchLength, 0);
  EXPECT_EQ(rec->gesturePriority, GesturePriority::Tap);

  rec->enableTwist = true;  // Init must not run again
  auto b = GestureListener::Inst();
  EXPECT_EQ(a, b);
  EXPECT_TRUE(rec->enableTwist);
  int named = 0;
  for (const auto& go : runtime.Objects()) named += go->Name() == "GestureListener";
  EXPECT_EQ(named, 1);
  EXPECT_EQ(a->SubscriptionCount(), static_cast<size_t>(kForwardedGestureCount));
}

TEST_F(GestureListenerTest, DestroyedListenerIsNeverCalledAndTheNextInstStartsClean) {
  auto old = GestureListener::Inst();
  int oldCalls = 0;
  old->OnSimpleTapEvent.Add([&](float, float) { ++oldCalls; });
  size_t before = GestureRecognizer::On(GestureKind::SimpleTap).Count();
  GestureListener::Destroy();
  EXPECT_TRUE(IsNull(old));
  EXPECT_EQ(GestureRecognizer::On(GestureKind::SimpleTap).Count(), before - 1);
  GestureRecognizer::Emit(GestureKind::SimpleTap, Gesture{});
  EXPECT_EQ(oldCalls, 0);
  GestureListener::Destroy();  // nothing live: nothing happens

  auto fresh = GestureListener::Inst();
  ASSERT_NE(fresh, old);
  EXPECT_FALSE(fresh->GetRecognizer()->enableTwist);
  int freshCalls = 0;
  fresh->OnSimpleTapEvent.Add([&](float, float) { ++freshCalls; });
  GestureRecognizer::Emit(GestureKind::SimpleTap, Gesture{});
  EXPECT_EQ(freshCalls, 1);
  EXPECT_EQ(oldCalls, 0);

  // A second subscription step doubles every forwarded gesture.
  fresh->InitDelegate();
  GestureRecognizer::Emit(GestureKind::SimpleTap, Gesture{});
  EXPECT_EQ(freshCalls, 3);
  GestureListener::Destroy();
  EXPECT_EQ(GestureRecognizer::On(GestureKind::SimpleTap).Count(), before - 1);
}

TEST_F(GestureListenerTest, InitAndPicksBeforeTheFirstInstLogAndDoNothing) {
  LogCapture capture;
  GestureListener::Init();
  EXPECT_EQ(GestureListener::GetObjectAt(Centre()), nullptr);
  EXPECT_EQ(capture.Count(LogType::Error), 2u);
  for (const auto& go : runtime.Objects()) EXPECT_NE(go->Name(), "GestureListener");

  GestureListener::Inst();
  auto picked = GestureListener::GetObjectAt(Centre());
  ASSERT_NE(picked, nullptr);
  EXPECT_EQ(picked->Name(), "Ball");
  EXPECT_EQ(GestureListener::GetObjectAt({100, 100}), nullptr);
}

TEST_F(GestureListenerTest, ListenerPlacedInTheSceneIsAdopted) {
  auto placed = GameObject::Create("Input");
  auto l = placed->AddComponent<GestureListener>();
  EXPECT_EQ(GestureListener::Inst(), l);
  auto rec = placed->GetComponent<GestureRecognizer>();
  ASSERT_NE(rec, nullptr);
  EXPECT_FALSE(rec->enable2FingersSwipe);
  for (const auto& go : runtime.Objects()) EXPECT_NE(go->Name(), "GestureListener");
}

TEST_F(GestureListenerTest, SettersReachTheRecognizer) {
  auto l = GestureListener::Inst();
  auto r = l->GetRecognizer();
  r->pickableLayers2D = 4;
  l->Set2DPickAbleLayers(-1);
  EXPECT_FALSE(r->enable2D);
  EXPECT_EQ(r->pickableLayers2D, 4);
  l->Set2DPickAbleLayers(8);
  EXPECT_TRUE(r->enable2D);
  EXPECT_EQ(r->pickableLayers2D, 8);

  l->SetThisEnable(false);
  l->AllowUIDetection(false);
  l->SetUIMode(false);
  l->SetAutoSelect(true);
  l->Set3DPickAbleLayers(1 << 9);
  l->SetLongTapTime(2.5f);
  l->SetDoubleTapTime(0.4f);
  l->Set2FingersGestureSwitch(false);
  l->SetPinchSwitch(false);
  l->SetTwistSwitch(true);
  l->Set2FingersSwipeSwitch(true);
  EXPECT_FALSE(r->enable);
  EXPECT_FALSE(r->allowUIDetection);
  EXPECT_FALSE(r->enableUIMode);
  EXPECT_TRUE(r->autoSelect);
  EXPECT_EQ(r->pickableLayers3D, 1 << 9);
  EXPECT_EQ(r->longTapTime, 2.5f);
  EXPECT_EQ(r->doubleTapTime, 0.4f);
  EXPECT_FALSE(r->enable2FingersGesture);
  EXPECT_FALSE(r->enablePinch);
  EXPECT_TRUE(r->enableTwist);
  EXPECT_TRUE(r->enable2FingersSwipe);

  l->AddTouchCamera(camera, true);
  EXPECT_EQ(r->Cameras(), std::vector<std::shared_ptr<Camera>>{camera});
  EXPECT_TRUE(r->IsGuiCamera(camera));
  l->RemoveTouchCamera(camera);
  EXPECT_TRUE(r->Cameras().empty());

  // Master switch off: touches raise nothing.
  RecordAll(l);
  Tap({300, 200});
  EXPECT_TRUE(log.empty());
}

TEST_F(GestureListenerTest, UIGestureDetectionFollowsItsObjectAndNeverBuildsAListenerOnTeardown) {
  auto l = GestureListener::Inst();
  auto r = l->GetRecognizer();
  auto holder = GameObject::Create("Panel");
  holder->SetActive(false);
  auto d = holder->AddComponent<Quor::UIGestureDetection>();
  d->inversion = true;
  holder->SetActive(true);
  EXPECT_FALSE(r->allowUIDetection);
  holder->SetActive(false);
  EXPECT_TRUE(r->allowUIDetection);

  d->inversion = false;
  d->autoEnable = false;
  r->allowUIDetection = false;
  holder->SetActive(true);
  EXPECT_FALSE(r->allowUIDetection);
  d->UIDetection(true);
  EXPECT_TRUE(r->allowUIDetection);

  // After Destroy a disable builds nothing; an enable still goes through Inst.
  d->autoEnable = true;
  GestureListener::Destroy();
  holder->SetActive(false);
  EXPECT_EQ(GestureListener::Live(), nullptr);
  for (const auto& go : runtime.Objects()) {
    if (!go->IsDestroyed()) {
      EXPECT_NE(go->Name(), "GestureListener");
    }
  }
  holder->SetActive(true);
  ASSERT_NE(GestureListener::Live(), nullptr);
  EXPECT_TRUE(GestureListener::Live()->GetRecognizer()->allowUIDetection);
}

TEST_F(GestureListenerTest, LateUpdateCarriesTheRealFrameTimeAtTimeScaleZero) {
  auto l = GestureListener::Inst();
  std::vector<float> got;
  l->OnLateUpdate.Add([&](float dt) { got.push_back(dt); });
  Time::SetTimeScale(0);
  Frame(0.05f);
  Frame(0.1f);
  EXPECT_EQ(got, (std::vector<float>{0.05f, 0.1f}));
}

TEST_F(GestureListenerTest, ScriptsSubscribeRemoveRaycastAndReadTheGestureRecord) {
  lua::LuaEnv env;
  GestureListener::Inst();
  EXPECT_EQ(quortest::FirstText(env, R"(
    local L = CS.Quor.Input.GestureListener
    local got = {}
    local function onTap(x, y) got[#got + 1] = x .. "," .. y end
    L.Inst:OnSimpleTapEvent("+", onTap)
    L.Inst:OnOverUIElementEvent("+", function(g)
      got[#got + 1] = "ui " .. g.position.x .. " " .. g.pickedUIElement.name .. " " .. g.touchCount end)
    _G.got, _G.onTap = got, onTap
    return "ok")"),
            "ok");
  Tap({300, 200});
  Frame(1);
  Tap({150, 900});
  EXPECT_EQ(quortest::FirstText(env, R"(
    local L = CS.Quor.Input.GestureListener
    L.Inst:OnSimpleTapEvent("-", onTap)
    return table.concat(got, ";"))"),
            "300.0,200.0;ui 150.0 button 1");
  Frame(1);
  Tap({300, 200});
  EXPECT_EQ(quortest::FirstText(env, "return #got"), "2");

  EXPECT_EQ(quortest::FirstText(env, R"(
    local L = CS.Quor.Input.GestureListener
    local V3 = CS.Engine.Vector3
    local toBall = CS.Engine.Ray(V3(0, 0, -10), V3(0, 0, 1))
    local ok, hit = L.Inst:Raycast(toBall)
    local far = L.Inst:Raycast(toBall, 5, -1)
    local miss, none = L.Inst:Raycast(CS.Engine.Ray(V3(5, 5, -10), V3(0, 0, 1)), 100, -1)
    local picked = L.GetObjectAt(CS.Engine.Vector2(960, 540))
    return tostring(ok) .. " " .. hit.gameObject.name .. " " .. tostring(far) .. " " .. tostring(miss) ..
        " " .. tostring(none.collider) .. " " .. picked.name)"),
            "true Ball false false nil Ball");
}
