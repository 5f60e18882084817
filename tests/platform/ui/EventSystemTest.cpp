#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/Camera.h"
#include "platform/DeviceProfile.h"
#include "platform/EngineMath.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

using namespace platform;

namespace {

// Records every pointer event it gets, with the object's name.
class PointerLog : public MonoBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  QUOR_OBJECT(PointerLog, "Test.PointerLog", MonoBehaviour)
 public:
  static std::vector<std::string>& Seen() {
    static std::vector<std::string> s;
    return s;
  }
  void Note(const char* what) { Seen().push_back(Name() + ":" + what); }
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData& e) override {
    Note("click");
    lastClickCount = e.clickCount;
  }
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }
  void OnBeginDrag(PointerEventData&) override { Note("begin"); }
  void OnDrag(PointerEventData&) override { Note("drag"); }
  void OnEndDrag(PointerEventData&) override { Note("end"); }
  void OnScroll(PointerEventData& e) override {
    Note("scroll");
    lastScroll = e.scrollDelta;
  }
  int lastClickCount = 0;
  Vector2 lastScroll{0};
};

// Refuses hits in the left half of its object's rectangle.
class RightHalfOnly : public Component, public ICanvasRaycastFilter {
  QUOR_OBJECT(RightHalfOnly, "Test.RightHalfOnly", Component)
 public:
  bool IsRaycastLocationValid(Vector2 p, const Camera*) const override { return p.x >= transform()->position().x; }
};

class EventSystemTest : public uitest::UiFixture {
 protected:
  void SetUp() override { PointerLog::Seen().clear(); }
  std::vector<std::string> Take() {
    auto s = PointerLog::Seen();
    PointerLog::Seen().clear();
    return s;
  }
  using Names = std::vector<std::string>;
};

TEST_F(EventSystemTest, RaycastOrderAndBlocking) {
  auto back = PlaceImage("back", {500, 500}, {200, 200});
  auto front = PlaceImage("front", {500, 500}, {100, 100});  // later sibling: drawn on top
  auto top = [&](Vector2 p) {
    auto go = events->HitAt(p);
    return go ? go->Name() : std::string("none");
  };
  EXPECT_EQ(top({500, 500}), "front");
  EXPECT_EQ(top({420, 500}), "back");
  EXPECT_EQ(top({10, 10}), "none");
  EXPECT_EQ(events->RaycastAll({500, 500}).size(), 2u);

  struct Case {
    const char* what;
    std::function<void()> apply, undo;
    const char* expected;
  };
  std::shared_ptr<CanvasGroup> group;
  std::shared_ptr<GraphicRaycaster> gate;
  const Case cases[] = {
      {"raycast target off", [&] { front->SetRaycastTarget(false); }, [&] { front->SetRaycastTarget(true); }, "back"},
      {"inactive", [&] { front->gameObject()->SetActive(false); }, [&] { front->gameObject()->SetActive(true); }, "back"},
      {"disabled graphic", [&] { front->SetEnabled(false); }, [&] { front->SetEnabled(true); }, "back"},
      {"canvas raycaster off", [&] { raycaster->SetEnabled(false); }, [&] { raycaster->SetEnabled(true); }, "none"},
      {"group does not block",
       [&] { group = front->gameObject()->AddComponent<CanvasGroup>(); group->blocksRaycasts = false; },
       [&] { group->blocksRaycasts = true; }, "back"},
      {"disabled raycaster on the object",
       [&] { gate = front->gameObject()->AddComponent<GraphicRaycaster>(); gate->SetEnabled(false); },
       [&] { gate->SetEnabled(true); }, "back"},
  };
  for (const Case& c : cases) {
    c.apply();
    EXPECT_EQ(top({500, 500}), c.expected) << c.what;
    c.undo();
    EXPECT_EQ(top({500, 500}), "front") << c.what << " undone";
  }

  // A raycast filter refuses part of the rectangle.
  front->gameObject()->AddComponent<RightHalfOnly>();
  EXPECT_EQ(top({480, 500}), "back");
  EXPECT_EQ(top({520, 500}), "front");

  // A canvas sorted above wins over drawing order.
  auto popup = Place("popup", {500, 500}, {50, 50});
  auto sub = popup->AddComponent<Canvas>();
  popup->AddComponent<Image>();
  sub->SetOverrideSorting(true);
  sub->SetSortingOrder(5);
  auto later = PlaceImage("later", {500, 500}, {50, 50});
  EXPECT_EQ(top({500, 500}), "popup");
  sub->SetSortingOrder(-1);
  EXPECT_EQ(top({500, 500}), "later");
}

TEST_F(EventSystemTest, DownUpClickBubbleToTheFirstHandler) {
  auto panel = Place("panel", {500, 500}, {300, 300});
  panel->AddComponent<PointerLog>();
  auto icon = PlaceImage("icon", {500, 500}, {100, 100}, panel);  // no handlers of its own
  events->Click({500, 500});
  EXPECT_EQ(Take(), (Names{"panel:enter", "panel:down", "panel:up", "panel:click"}));

  // Released elsewhere: up goes to the pressed object, no click (the panel
  // handles drags too, so the long move drags it).
  auto other = PlaceImage("other", {900, 900}, {100, 100});
  other->gameObject()->AddComponent<PointerLog>();
  events->PointerDown({500, 500});
  events->PointerUp({900, 900});
  EXPECT_EQ(Take(), (Names{"panel:down", "panel:exit", "other:enter", "panel:begin", "panel:drag", "panel:up",
                           "panel:end"}));
}

TEST_F(EventSystemTest, EnterAndExitFollowTheHoveredChain) {
  auto a = Place("a", {300, 300}, {200, 200});
  a->AddComponent<Image>();
  a->AddComponent<PointerLog>();
  auto child = Place("child", {300, 300}, {50, 50}, a);
  child->AddComponent<Image>();
  child->AddComponent<PointerLog>();
  auto b = PlaceImage("b", {800, 300}, {100, 100});
  b->gameObject()->AddComponent<PointerLog>();

  events->PointerMove({250, 250});
  events->PointerMove({300, 300});  // into the child: the parent stays entered
  events->PointerMove({800, 300});  // exits on the old chain before enters on the new
  events->PointerMove({10, 10});
  EXPECT_EQ(Take(), (Names{"a:enter", "child:enter", "child:exit", "a:exit", "b:enter", "b:exit"}));
  EXPECT_FALSE(events->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, DragStartsPastTheThresholdAndScrollGoesToTheHoveredObject) {
  auto area = PlaceImage("area", {500, 500}, {400, 400});
  auto log = area->gameObject()->AddComponent<PointerLog>();
  events->PointerDown({500, 500});
  events->PointerMove({505, 500});  // under the threshold
  events->PointerMove({515, 500});
  events->PointerMove({530, 500});
  events->PointerUp({530, 500});
  // The drag object is the pressed one, so the click still happens.
  EXPECT_EQ(Take(), (Names{"area:enter", "area:down", "area:begin", "area:drag", "area:drag", "area:up", "area:click",
                           "area:end"}));

  events->Scroll({520, 520}, {0, -3});
  EXPECT_EQ(Take(), (Names{"area:scroll"}));
  EXPECT_EQ(log->lastScroll, (Vector2{0, -3}));
}

TEST_F(EventSystemTest, QuickSecondClickCountsTwo) {
  auto go = PlaceImage("btn", {500, 500}, {100, 100})->gameObject();
  auto log = go->AddComponent<PointerLog>();
  events->Click({500, 500});
  events->Click({500, 500});  // same unscaled time
  EXPECT_EQ(log->lastClickCount, 2);
  runtime.Tick(1.f);
  events->Click({500, 500});
  EXPECT_EQ(log->lastClickCount, 1);
}

TEST_F(EventSystemTest, ButtonClicksOnlyWhenInteractable) {
  auto go = Place("ok", {500, 500}, {100, 100});
  go->AddComponent<Image>();
  auto button = go->AddComponent<Button>();
  int clicks = 0;
  button->onClick().AddListener([&] { ++clicks; });
  events->Click({500, 500});
  button->SetInteractable(false);
  events->Click({500, 500});
  button->SetInteractable(true);
  auto group = canvasObject->AddComponent<CanvasGroup>();
  group->interactable = false;
  events->Click({500, 500});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button->onClick().Invocations(), 1u);
}

TEST_F(EventSystemTest, HitsFollowRotationAndTheCanvasCamera) {
  // Turned a quarter around Z, a wide bar becomes a tall one.
  auto bar = PlaceImage("bar", {300, 300}, {200, 20});
  bar->transform()->SetLocalEulerAngles({0, 0, 90});
  auto top = [&](Vector2 p) {
    auto go = events->HitAt(p);
    return go ? go->Name() : std::string("none");
  };
  EXPECT_EQ(top({300, 390}), "bar");
  EXPECT_EQ(top({390, 300}), "none");

  // A camera canvas: an orthographic camera showing 10 world units over
  // 1080 pixels, and a 2 x 2 panel at the origin.
  ScopedDeviceProfile screen{DeviceProfile{}};  // 1920 x 1080
  auto camObject = GameObject::Create("UICamera");
  camObject->transform()->SetPosition({0, 0, -10});
  auto cam = camObject->AddComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 5;
  auto worldUi = GameObject::CreateWithRectTransform("WorldCanvas");
  Rect(worldUi)->SetSizeDelta({2, 2});
  auto c = worldUi->AddComponent<Canvas>();
  c->SetRenderMode(RenderMode::ScreenSpaceCamera);
  c->SetWorldCamera(cam);
  worldUi->AddComponent<GraphicRaycaster>();
  worldUi->AddComponent<Image>();
  EXPECT_EQ(top({960 + 100, 540}), "WorldCanvas");
  EXPECT_EQ(top({960 + 120, 540}), "none");
}

}  // namespace
