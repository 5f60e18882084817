// The immediate-mode GUI: layout, presses, windows and scroll views, driven
// by scripted events and by the raw input state through the frame.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Gui.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Screen.h"
#include "platform/Texture2D.h"

using namespace platform;

namespace {

class GuiTest : public ::testing::Test {
 protected:
  ~GuiTest() override { Input::Reset(); }
  GuiSystem& gui() { return rt.Gui(); }
  void Frame() { rt.Tick(0.02f); }
  std::vector<GuiDrawCall> Drawn(GuiDrawKind kind) {
    std::vector<GuiDrawCall> out;
    for (const auto& c : rt.Gui().DrawCalls())
      if (c.kind == kind) out.push_back(c);
    return out;
  }
  const GuiDrawCall* Find(const std::string& text) {
    for (const auto& c : rt.Gui().DrawCalls())
      if (c.text == text) return &c;
    return nullptr;
  }
  Runtime rt;
};

TEST_F(GuiTest, RowsOfLabelsWithAFlexibleSpaceFillTheirGroup) {
  gui().AddHandler([] {
    GUILayout::BeginArea({100, 50, 800, 600});
    GUILayout::BeginVertical(GUI::skin().box, {GUILayout::Width(300)});
    GUILayout::BeginHorizontal();
    GUILayout::Label("ab");
    GUILayout::FlexibleSpace();
    GUILayout::Label("xyz");
    GUILayout::EndHorizontal();
    GUILayout::BeginHorizontal();
    GUILayout::Label("second");
    GUILayout::EndHorizontal();
    GUILayout::EndVertical();
    GUILayout::EndArea();
  });
  Frame();
  // Box margin 4 inside the area; padding 4; label margin 4, height 18 + 2.
  auto boxes = Drawn(GuiDrawKind::Box);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rect, (Rect{104, 54, 300, 64}));
  ASSERT_TRUE(Find("ab") && Find("xyz") && Find("second"));
  EXPECT_EQ(Find("ab")->rect, (Rect{112, 62, 16.25f, 20}));
  EXPECT_EQ(Find("xyz")->rect.xMax(), 104 + 300 - 4 - 4);
  EXPECT_EQ(Find("xyz")->rect.y, 62);
  EXPECT_EQ(Find("second")->rect.y, 62 + 28);
  EXPECT_EQ(Find("ab")->fontSize, GUIStyle::kDefaultFontSize);
  // Wide characters take a full em: two of them at size 20 and the padding.
  GUIStyle s("label");
  s.fontSize = 20;
  s.padding = {2, 2, 1, 1};
  EXPECT_EQ(s.CalcSize(GUIContent("内存\nab")), (Vector2{44, 2 * 25 + 2}));
}

TEST_F(GuiTest, AButtonClicksOnlyWhenPressedAndReleasedOverIt) {
  int clicks = 0;
  gui().AddHandler([&] {
    if (GUI::Button({10, 10, 100, 40}, "Go", GUI::skin().button)) ++clicks;
  });
  struct Row {
    const char* name;
    std::vector<GuiEvent> events;
    int clicks;
  };
  const Row rows[] = {
      {"click inside", {{GuiEventType::MouseDown, {20, 20}}, {GuiEventType::MouseUp, {30, 30}}}, 1},
      {"press inside, release outside", {{GuiEventType::MouseDown, {20, 20}}, {GuiEventType::MouseUp, {200, 30}}}, 0},
      {"press outside, release inside", {{GuiEventType::MouseDown, {200, 20}}, {GuiEventType::MouseUp, {20, 20}}}, 0},
      {"right edge is outside", {{GuiEventType::MouseDown, {110, 20}}, {GuiEventType::MouseUp, {110, 20}}}, 0},
      {"dragged out and back", {{GuiEventType::MouseDown, {20, 20}}, {GuiEventType::MouseDrag, {300, 20}, {280, 0}},
                                {GuiEventType::MouseUp, {25, 20}}}, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    clicks = 0;
    for (const auto& e : r.events) gui().QueueEvent(e);
    Frame();
    EXPECT_EQ(clicks, r.clicks);
  }
  // Held: drawn active and hovered.
  gui().QueueEvent({GuiEventType::MouseDown, {20, 20}});
  Frame();
  auto buttons = Drawn(GuiDrawKind::Button);
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_TRUE(buttons[0].active);
  EXPECT_TRUE(buttons[0].hover);
  EXPECT_EQ(buttons[0].style, "button");
}

TEST_F(GuiTest, ThePointerOfTheRawInputStateClicksInGuiCoordinates) {
  int clicks = 0;
  gui().AddHandler([&] {
    if (GUI::Button({10, 10, 100, 40}, "Go", GUI::skin().button)) ++clicks;
  });
  // Input counts from the bottom left; the GUI from the top left.
  const float h = static_cast<float>(Screen::height());
  Input::PointerDown({20, h - 20});
  Frame();
  Input::PointerUp({20, h - 20});
  Frame();
  EXPECT_EQ(clicks, 1);
  Input::PointerDown({20, 20});
  Frame();
  Input::PointerUp({20, 20});
  Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(GuiTest, AStretchedButtonSharesItsRowWithAToggleOfItsOwnWidth) {
  bool on = false;
  int cleared = 0;
  gui().AddHandler([&] {
    GUILayout::BeginArea({0, 0, 400, 100});
    GUILayout::BeginHorizontal();
    if (GUILayout::Button(GUIContent("Clear", "Empties it."))) ++cleared;
    on = GUILayout::Toggle(on, GUIContent("Collapse", "Hides repeats."), {GUILayout::ExpandWidth(false)});
    GUILayout::EndHorizontal();
    GUILayout::EndArea();
  });
  Frame();
  const GuiDrawCall* toggle = Find("Collapse");
  const GuiDrawCall* button = Find("Clear");
  ASSERT_TRUE(toggle && button);
  // "Collapse" at 14 px: 8 × 6.125 + the check mark's room 18 + 2.
  EXPECT_EQ(toggle->rect.width, 69);
  EXPECT_EQ(toggle->rect.xMax(), 400 - 4);
  EXPECT_EQ(button->rect.x, 4);
  EXPECT_EQ(button->rect.xMax(), toggle->rect.x - 4);
  EXPECT_FALSE(toggle->on);
  EXPECT_EQ(toggle->tooltip, "Hides repeats.");

  const Vector2 t = toggle->rect.center();
  gui().Click(t);
  Frame();
  EXPECT_TRUE(on);
  EXPECT_TRUE(Find("Collapse")->on);
  EXPECT_EQ(gui().Tooltip(), "Hides repeats.");
  gui().Click(t);
  gui().Click(button->rect.center());
  Frame();
  EXPECT_FALSE(on);
  EXPECT_EQ(cleared, 1);
}

TEST_F(GuiTest, AWindowMovesByItsDragAreaAndCoversWhatLiesBelow) {
  int below = 0, inside = 0;
  Rect window{50, 50, 400, 300};
  gui().AddHandler([&] {
    if (GUI::Button({60, 200, 100, 40}, "Below", GUI::skin().button)) ++below;
  });
  gui().AddHandler([&] {
    window = GUI::Window(7, window, [&](int id) {
      EXPECT_EQ(id, 7);
      if (GUILayout::Button("Inside")) ++inside;
      GUI::DragWindow({0, 0, 10000, 20});
    }, "Console");
  });
  Frame();
  auto windows = Drawn(GuiDrawKind::Window);
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0].text, "Console");
  EXPECT_EQ(windows[0].window, 7);
  // Inside the window's padding: 8 at the sides, 22 under the title.
  ASSERT_TRUE(Find("Inside"));
  EXPECT_EQ(Find("Inside")->rect.x, 50 + 8 + 4);
  EXPECT_EQ(Find("Inside")->rect.y, 50 + 22 + 4);
  EXPECT_EQ(Find("Inside")->window, 7);

  // The window lies over the other pass's button: a press there is the window's.
  gui().Click({70, 210});
  Frame();
  EXPECT_EQ(below, 0);

  // Dragging the title bar (clipped to the window) moves the window and its contents.
  gui().Drag({60, 55}, {760, 405});
  Frame();
  EXPECT_EQ(window, (Rect{750, 400, 400, 300}));
  EXPECT_EQ(Find("Inside")->rect.x, 750 + 8 + 4);
  gui().Click(Find("Inside")->rect.center());
  gui().Click({70, 210});
  Frame();
  EXPECT_EQ(inside, 1);
  EXPECT_EQ(below, 1);
  // Beyond the window the title bar's 10000 pixels are cut off.
  gui().Drag({1200, 405}, {1300, 500});
  Frame();
  EXPECT_EQ(window, (Rect{750, 400, 400, 300}));
}

TEST_F(GuiTest, AScrollViewShowsPartOfItsColumnAndStopsAtItsEnds) {
  Vector2 pos{0, 0};
  gui().AddHandler([&] {
    GUILayout::BeginArea({0, 0, 200, 100});
    pos = GUILayout::BeginScrollView(pos);
    for (int i = 0; i < 20; ++i) GUILayout::Label("line " + std::to_string(i));
    GUILayout::EndScrollView();
    GUILayout::EndArea();
  });
  auto shown = [&] {
    std::vector<std::string> out;
    for (const auto& c : Drawn(GuiDrawKind::Label)) out.push_back(c.text);
    return out;
  };
  Frame();
  // Rows of 20 with margins of 4: 24 apart, first at 4; the view is 100 high.
  EXPECT_EQ(shown(), (std::vector<std::string>{"line 0", "line 1", "line 2", "line 3"}));
  auto views = Drawn(GuiDrawKind::ScrollView);
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0].contentSize, (Vector2{200, 20 * 24 + 4}));

  gui().Scroll({50, 50}, {0, 3});  // 3 lines of 20 px
  Frame();
  EXPECT_EQ(pos, (Vector2{0, 60}));
  EXPECT_EQ(shown(), (std::vector<std::string>{"line 2", "line 3", "line 4", "line 5", "line 6"}));
  EXPECT_EQ(Find("line 2")->rect.y, 4 + 2 * 24 - 60);

  gui().Scroll({50, 50}, {0, 1000});
  Frame();
  EXPECT_EQ(pos.y, 484 - 100);
  EXPECT_EQ(shown().back(), "line 19");
  gui().Scroll({50, 50}, {0, -1000});
  gui().Scroll({500, 50}, {0, 5});  // not over the view
  Frame();
  EXPECT_EQ(pos.y, 0);
}

TEST_F(GuiTest, BrokenPassesAreLoggedAndTheOtherPassesStillDraw) {
  LogCapture log;
  bool layoutPass = true;
  gui().AddHandler([] { throw std::runtime_error("boom"); });
  gui().AddHandler([] { GUILayout::BeginVertical(); });  // never ended
  gui().AddHandler([&] {
    // One more control in the event pass than in its layout pass.
    layoutPass = GUI::currentEvent().type == GuiEventType::Layout;
    GUILayout::Label("a");
    if (!layoutPass) GUILayout::Label("extra");
  });
  gui().AddHandler([] { GUI::Label({0, 0, 50, 20}, "still here", GUI::skin().label); });
  Frame();
  EXPECT_TRUE(log.Contains(LogType::Error, "GUI pass failed: boom"));
  EXPECT_TRUE(log.Contains(LogType::Error, "left open"));
  EXPECT_TRUE(log.Contains(LogType::Error, "differ between the layout pass and the event pass"));
  EXPECT_TRUE(Find("still here"));
  EXPECT_TRUE(Find("a"));
  EXPECT_THROW(GUILayout::Label("outside a pass"), std::logic_error);
}

TEST_F(GuiTest, PassesRunWhileRegisteredInRegistrationOrder) {
  std::vector<std::string> order;
  auto a = gui().AddHandler([&] {
    if (GUI::currentEvent().type == GuiEventType::Repaint) order.push_back("a");
  });
  gui().AddHandler([&] {
    if (GUI::currentEvent().type == GuiEventType::Repaint) order.push_back("b");
  });
  Frame();
  gui().RemoveHandler(a);
  gui().RunEvent({GuiEventType::Repaint});
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "b"}));
  EXPECT_EQ(gui().RepaintCount(), 2);
}

TEST(Texture2D, FloatPixelsKeepTheirValueAndDrawAfterApply) {
  Texture2D f(1, 1, TextureFormat::RGBAFloat, false);
  EXPECT_EQ(f.format(), TextureFormat::RGBAFloat);
  f.SetPixel(0, 0, Color{0, 0, 0, 0.9f});
  EXPECT_EQ(f.GetPixel(0, 0), (Color{0, 0, 0, 0.9f}));
  EXPECT_EQ(f.SampledPixel(0, 0), (Color{0, 0, 0, 0}));
  f.Apply();
  EXPECT_EQ(f.SampledPixel(0, 0), (Color{0, 0, 0, 0.9f}));
  EXPECT_EQ(f.ApplyCount(), 1);
  f.SetPixel(5, 5, Color{1, 1, 1, 1});  // outside: ignored
  EXPECT_EQ(f.GetPixel(0, 0), (Color{0, 0, 0, 0.9f}));

  Texture2D b(1, 1, TextureFormat::RGB24, false);
  b.SetPixel(0, 0, Color{0.5f, 0, 1, 0.2f});
  EXPECT_EQ(b.GetPixel32(0, 0), (Color32{128, 0, 255, 255}));
}

}  // namespace
