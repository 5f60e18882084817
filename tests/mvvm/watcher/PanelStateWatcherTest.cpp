// A screen panel put through enter, leave, show and hide by a Lua screen
// manager, with its alpha, position, input flags, Lua component, sibling
// order and clips observed, and real pointer clicks on a button inside it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/LuaBehaviour.h"
#include "core/ScriptFixture.h"
#include "mvvm/PanelAnimPlayer.h"
#include "mvvm/watcher/PanelStateWatcher.h"
#include "platform/AnimationClip.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"

namespace {

using Oskrel::MVVM::Watcher::PanelStateWatcher;
using platform::Vector3;

// Drives one panel through a Lua-held watcher and compares what a player would see and touch. The
// constructor builds the scene and script handlers, Push sends a state number (1 enter, 2 leave, 3
// show, 4 hide), and the helpers then read events, alpha, position and input back. A test pushes
// first and uses Hidden, Visible or Interactable afterwards, since the canvas group they read is
// added by the first push. Clip ends come either from ticking frames or from finishing the clip by
// name.
class PanelStateWatcherTest : public scripttest::ScriptFixture {
 protected:
  PanelStateWatcherTest() {
    canvas = platform::GameObject::CreateWithRectTransform("Canvas");
    Rect(canvas)->SetSizeDelta({1080, 1920});
    Rect(canvas)->SetAnchoredPosition({540, 960});
    canvas->AddComponent<platform::Canvas>();
    canvas->AddComponent<platform::GraphicRaycaster>();
    events = platform::GameObject::Create("EventSystem")->AddComponent<platform::EventSystem>();

    // Creation order sets the sibling order: Background 0, Panel 1, Toast 2. The panel therefore
    // starts below Toast, which lets the enter test see it move to index 2.
    platform::GameObject::CreateWithRectTransform("Background", canvas->transform());
    panel = platform::GameObject::CreateWithRectTransform("Panel", canvas->transform());
    Rect(panel)->SetSizeDelta({1080, 1920});
    // A nonzero start position shows that the panel returns to its own place and not to zero. It
    // also enters the click point: 960 for the canvas, plus 40, minus 700 for the button gives y
    // 300.
    Rect(panel)->SetAnchoredPosition({0, 40});
    platform::GameObject::CreateWithRectTransform("Toast", canvas->transform());

    auto ok = platform::GameObject::CreateWithRectTransform("Ok", panel->transform());
    Rect(ok)->SetSizeDelta({200, 100});
    Rect(ok)->SetAnchoredPosition({0, -700});  // screen (540, 300) with the panel at its origin
    ok->AddComponent<platform::Image>();
    button = ok->AddComponent<platform::Button>();
    button->onClick().AddListener([this] { ++clicks; });

    lua = panel->AddComponent<Oskrel::LuaBehaviour>();
    watcher = panel->AddComponent<PanelStateWatcher>();
    env->SetGlobal("w", watcher);
    // The handlers append to one Lua table, so the order of events is kept as well as their
    // number. Offset is set on the class, not on this watcher, and is large enough to move the
    // button away from the click point.
    env->DoString(R"(
      raised = {}
      w:OnEnter('+', function() raised[#raised + 1] = 'enter' end)
      w:OnLeave('+', function() raised[#raised + 1] = 'leave' end)
      w:OnHide('+', function() raised[#raised + 1] = 'hide' end)
      CS.Oskrel.MVVM.Watcher.PanelStateWatcher.Offset = CS.Engine.Vector3(0, 3000, 0)
    )");
    // Read after the panel is placed and before any state is pushed, so it matches the origin the
    // watcher takes at its first use.
    origin = panel->transform()->localPosition();
  }
  // Offset is static and outlives the fixture, so it is put back to zero for whatever runs next in
  // the process.
  ~PanelStateWatcherTest() override { PanelStateWatcher::Offset = Vector3(0, 0, 0); }

  static std::shared_ptr<platform::RectTransform> Rect(const std::shared_ptr<platform::GameObject>& go) {
    return std::dynamic_pointer_cast<platform::RectTransform>(go->transform());
  }

  void Push(int state) { env->DoString("w:OnValueChanged(" + std::to_string(state) + ")"); }
  // Reading also empties the list, so each call reports the events since the previous call. A test
  // that skips a call gets the earlier events in its next result, as in "leave,enter".
  std::string Raised() { return Eval("local s = table.concat(raised, ',') raised = {} return s"); }

  // A player with a leave clip and, when asked, an enter clip.
  std::shared_ptr<Oskrel::PanelAnimPlayer> AddPlayer(bool enterClip) {
    auto player = panel->AddComponent<Oskrel::PanelAnimPlayer>();
    if (enterClip) player->SetEnterClip(std::make_shared<platform::AnimationClip>("panel_in", 0.3f));
    player->SetLeaveClip(std::make_shared<platform::AnimationClip>("panel_out", 0.5f));
    return player;
  }

  // The canvas group is dereferenced without a check, so this needs an earlier Push; before that
  // the panel has none.
  float Alpha() const { return panel->GetComponent<platform::CanvasGroup>()->alpha; }
  // Input counts as on when both switches agree: the group's flag and the panel's own raycaster.
  bool Interactable() const {
    return panel->GetComponent<platform::CanvasGroup>()->interactable &&
           panel->GetComponent<platform::GraphicRaycaster>()->enabled();
  }
  // Needs both zero alpha and the full offset. A half-applied change satisfies neither this nor
  // Visible, so the two are not opposites.
  bool Hidden() const { return Alpha() == 0 && panel->transform()->localPosition() == origin + Vector3(0, 3000, 0); }
  bool Visible() const { return Alpha() == 1 && panel->transform()->localPosition() == origin; }
  // Returns the clicks gained by this one pointer click, so earlier clicks in a test do not
  // matter. The point is fixed on screen and hits the button while the panel is at its origin.
  int Click() {
    int before = clicks;
    events->Click({540, 300});
    return clicks - before;
  }

  std::shared_ptr<platform::GameObject> canvas;
  std::shared_ptr<platform::GameObject> panel;
  std::shared_ptr<platform::EventSystem> events;
  std::shared_ptr<platform::Button> button;
  std::shared_ptr<Oskrel::LuaBehaviour> lua;
  std::shared_ptr<PanelStateWatcher> watcher;
  // Hidden and Visible compare with this exactly, without a tolerance.
  Vector3 origin;
  int clicks = 0;
};

TEST_F(PanelStateWatcherTest, LeaveWithoutClipsHidesAtOnceAndShowRestoresAllButTheLuaComponent) {
  // Shows that the button is reachable before any state, so the later zero can be put down to the
  // leave.
  ASSERT_EQ(Click(), 1);
  Push(2);
  EXPECT_EQ(Raised(), "leave");
  EXPECT_FALSE(lua->enabled());
  EXPECT_FALSE(Interactable());
  EXPECT_TRUE(Hidden());
  EXPECT_TRUE(panel->activeSelf()) << "hidden panels stay active";
  EXPECT_EQ(Click(), 0);

  // Moved by other means meanwhile: show puts it back at its origin.
  panel->transform()->SetLocalPosition({5, 5, 0});
  Push(3);
  EXPECT_EQ(Raised(), "") << "show raises no event";
  EXPECT_TRUE(Visible());
  EXPECT_TRUE(Interactable());
  EXPECT_FALSE(lua->enabled()) << "only enter turns the Lua component back on";
  // A second show in a row must leave the panel usable, with one click still counted once.
  Push(3);
  EXPECT_EQ(Click(), 1);
}

TEST_F(PanelStateWatcherTest, EnterActivatesAnInactivePanelOnTopOfItsSiblings) {
  // There is no player here, so the panel is already hidden and its Lua component off before the
  // object is deactivated. Enter has to undo all three.
  Push(2);
  panel->SetActive(false);
  ASSERT_NE(panel->transform()->GetSiblingIndex(), 2);
  Push(1);
  EXPECT_EQ(Raised(), "leave,enter");
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(panel->transform()->GetSiblingIndex(), 2);
  EXPECT_TRUE(lua->enabled());
  EXPECT_TRUE(Visible());
  EXPECT_TRUE(Interactable());
  EXPECT_EQ(Click(), 1);
}

TEST_F(PanelStateWatcherTest, LeaveAndHideWithAClipHideThePanelOnlyWhenTheClipEnds) {
  auto player = AddPlayer(false);
  Push(2);
  EXPECT_TRUE(player->GetState("panel_out")->isPlaying());
  EXPECT_TRUE(Visible()) << "still showing while the clip plays";
  EXPECT_FALSE(Interactable());
  EXPECT_FALSE(button->IsInteractable()) << "the canvas group switches the controls below it off";
  EXPECT_EQ(Click(), 0);
  Frames(4, 0.1f);  // 0.4 s of the 0.5 s clip
  EXPECT_TRUE(Visible());
  // Two more frames bring the total to 0.6 s, past the 0.5 s end with a frame to spare for
  // rounding.
  Frames(2, 0.1f);
  EXPECT_TRUE(Hidden());
  EXPECT_FALSE(player->GetState("panel_out")->isPlaying());

  // Hide: the same, but the Lua component stays on.
  Push(1);
  ASSERT_TRUE(lua->enabled());
  Push(4);
  // Nothing has read the list since the test began, so all three pushes appear in order.
  EXPECT_EQ(Raised(), "leave,enter,hide");
  EXPECT_TRUE(lua->enabled());
  EXPECT_FALSE(Interactable());
  EXPECT_TRUE(Visible());
  // Ends the clip without ticking a frame, so the panel must be hidden by the time the call
  // returns.
  player->Finish("panel_out");
  EXPECT_TRUE(Hidden());
}

// A leave or hide whose clip ends after a newer state leaves the panel as
// that state made it: visible and interactable.
TEST_F(PanelStateWatcherTest, AStaleLeaveEndDoesNotHideANewerState) {
  // Each row pushes `first`, which starts the leave clip, then `next` while that clip is still
  // running.
  struct Case {
    const char* name;
    int first;
    int next;
    bool enterClip;
  } cases[] = {
      {"leave, enter without an enter clip", 2, 1, false},
      {"leave, show", 2, 3, false},
      {"hide, show", 4, 3, false},
      {"leave, enter with an enter clip", 2, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The panel is reused between rows, so the previous player goes first and the new one, with
    // this row's clips, is the one the watcher can find.
    if (auto old = panel->GetComponent<Oskrel::PanelAnimPlayer>()) platform::DestroyImmediate(old);
    auto player = AddPlayer(c.enterClip);
    Push(1);
    // Completes the enter so that `first` starts from a settled panel. Rows without an enter clip
    // make the same call with nothing to end.
    player->Finish("panel_in");
    Push(c.first);
    Push(c.next);
    EXPECT_TRUE(Visible());
    EXPECT_TRUE(Interactable());
    player->Finish("panel_out");  // no-op when the enter clip cut it off
    // One second is longer than either clip (0.3 s and 0.5 s), so an end that was still pending
    // has had its chance to hide the panel.
    Frames(10, 0.1f);
    EXPECT_TRUE(Visible());
    EXPECT_TRUE(Interactable());
    EXPECT_EQ(Click(), 1);
  }
}

TEST_F(PanelStateWatcherTest, UnknownStatesChangeNothing) {
  // Starting from a left panel makes a wrong reaction visible: an unknown number treated as enter
  // or show would bring it back.
  Push(2);
  Raised();
  // 0 and 5 sit just outside the known range 1 to 4; -1 and 99 lie further out.
  for (int state : {0, 5, -1, 99}) {
    SCOPED_TRACE(state);
    Push(state);
    EXPECT_EQ(Raised(), "");
    EXPECT_TRUE(Hidden());
    EXPECT_FALSE(Interactable());
    EXPECT_FALSE(lua->enabled());
  }
}

TEST_F(PanelStateWatcherTest, FirstUseTakesTheOriginAndAddsInputBlockingOnce) {
  // Untouched before the first state, even an unknown one.
  EXPECT_EQ(panel->GetComponent<platform::CanvasGroup>(), nullptr);
  // Even a number that changes no state runs the first-use setup, which adds the group and fixes
  // the origin.
  Push(0);
  EXPECT_EQ(panel->GetComponents<platform::CanvasGroup>().size(), 1u);
  EXPECT_EQ(panel->GetComponents<platform::GraphicRaycaster>().size(), 1u);
  EXPECT_TRUE(Visible());
  // The origin is fixed at first use: a later move does not become the origin.
  panel->transform()->SetLocalPosition({7, 7, 0});
  // Leave then show must end at the first position, not at (7, 7), which the panel held when leave
  // was pushed.
  Push(2);
  Push(3);
  EXPECT_TRUE(Visible());
  // Repeated enters each raise the event once. Had the watcher added its handlers again on every
  // push, the effects would pile up.
  for (int i = 0; i < 3; ++i) Push(1);
  EXPECT_EQ(Raised(), "leave,enter,enter,enter") << "own handlers added once; script handlers kept";
  EXPECT_EQ(panel->GetComponents<platform::CanvasGroup>().size(), 1u);
}

}  // namespace
