// The rich-text dropdown over an overlay canvas: a template authored as a
// screen would have it, opened by clicks through the event system, frames
// stepped for the fade and the delayed destruction.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/DeviceProfile.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/ui/BaseRaycaster.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiFixture.h"
#include "richtext/ColorTween.h"
#include "richtext/RichTextDropdown.h"

using platform::GameObject;
using platform::LogType;
using platform::RectTransform;
using platform::RichMeshText;
using platform::Vector2;
using RichText::Extend::RichTextDropdown;
using Item = RichText::Extend::RichTextDropdown::DropdownItem;
using Option = RichText::Extend::RichTextDropdown::OptionData;

namespace {

constexpr float kFrame = 1.0f / 60;

// Adds nothing to its base. It gives the canvas a raycaster type of its own, so the opening test
// can see that the list and the blocker get the same types as the canvas above them.
class ExtraRaycaster : public platform::BaseRaycaster {
  QUOR_OBJECT(ExtraRaycaster, "Test.ExtraRaycaster", platform::BaseRaycaster)
};

void ExpectNear(Vector2 got, Vector2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
}

// The dropdown 160 x 30; below it a template 150 high holding a content
// strip (28 high, at the top) whose one item is 20 high, centred in it.
class RichTextDropdownTest : public uitest::UiFixture {
 protected:
  RichTextDropdownTest() { Build({540, 960}); }

  // Runs from the constructor for each test of the fixture and again for each case of the flip
  // test, where it replaces the members below. It does not empty changes or switch the former root
  // off; a caller that needs this does it itself.
  void Build(Vector2 at, Vector2 templateSize = {0, 150}, float templatePivotX = 0.5f) {
    root = Place("Dropdown", at, {160, 30});
    root->SetActive(false);  // fields first, as a loaded screen has them when it wakes
    root->AddComponent<platform::Image>();
    caption = Place("Label", at, {140, 30}, root)->AddComponent<RichMeshText>();
    captionImage = Place("Icon", at, {20, 20}, root)->AddComponent<platform::Image>();

    templateObject = GameObject::CreateWithRectTransform("Template", root->transform());
    auto t = Rect(templateObject);
    t->SetAnchorMin({0, 0});
    // Pivot 0.5 stretches the template over the dropdown's width, so templateSize.x is added to
    // 160. With another pivot both anchors sit on the left edge and templateSize.x is the whole
    // width, 300 in the flip test.
    t->SetAnchorMax({templatePivotX == 0.5f ? 1.0f : 0.0f, 0});
    // The top edge hangs on the dropdown's bottom edge, so the list opens downwards.
    t->SetPivot({templatePivotX, 1});
    t->SetAnchoredPosition({0, 0});
    t->SetSizeDelta(templateSize);
    auto content = GameObject::CreateWithRectTransform("Content", templateObject->transform());
    auto c = Rect(content);
    c->SetAnchorMin({0, 1});
    c->SetAnchorMax({1, 1});
    c->SetPivot({0.5f, 1});
    c->SetAnchoredPosition({0, 0});
    // 28 is the item's 20 plus 4 above and 4 below. The opened list keeps these margins: three
    // options make 3 * 20 + 8 = 68.
    c->SetSizeDelta({0, 28});
    itemObject = GameObject::CreateWithRectTransform("Item", content->transform());
    auto i = Rect(itemObject);
    i->SetAnchorMin({0, 0.5f});
    i->SetAnchorMax({1, 0.5f});
    i->SetSizeDelta({0, 20});
    itemObject->AddComponent<platform::Image>();
    itemObject->AddComponent<platform::Toggle>();
    auto label = GameObject::CreateWithRectTransform("Item Label", itemObject->transform());
    itemLabel = label->AddComponent<RichMeshText>();
    itemIcon = GameObject::CreateWithRectTransform("Item Icon", itemObject->transform())->AddComponent<platform::Image>();

    dropdown = root->AddComponent<RichTextDropdown>();
    dropdown->SetTemplate(t);
    dropdown->SetCaptionText(caption);
    dropdown->SetCaptionImage(captionImage);
    dropdown->SetItemText(itemLabel);
    dropdown->SetItemImage(itemIcon);
    dropdown->onValueChanged().AddListener([this](int v) { changes.push_back(v); });
    root->SetActive(true);
    runtime.Tick(kFrame);  // Start
  }

  void Open() { events->Click(ScreenCentre(root)); }
  // The centre of the rect is taken, not the transform's position, because the pivot may lie
  // elsewhere. On the overlay canvas world points serve as screen points.
  Vector2 ScreenCentre(const std::shared_ptr<GameObject>& go) const {
    auto r = Rect(go);
    auto c = r->rect().center();
    auto w = r->TransformPoint({c.x, c.y, 0});
    return {w.x, w.y};
  }
  // -1 stands for no list, so it can't be mistaken for a faded-out one at 0. An open list must
  // have a canvas group.
  float ListAlpha() const {
    auto list = dropdown->dropdownList();
    return list ? list->GetComponent<platform::CanvasGroup>()->alpha : -1;
  }
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest frame; plain truncation could lose one when the quotient
    // falls just below a whole number. 0.2 s is 12 frames, 0.1 s is 6.
    for (int n = static_cast<int>(seconds / kFrame + 0.5f); n > 0; --n) runtime.Tick(kFrame);
  }

  std::shared_ptr<GameObject> root, templateObject, itemObject;
  std::shared_ptr<RichMeshText> caption, itemLabel;
  std::shared_ptr<platform::Image> captionImage, itemIcon;
  std::shared_ptr<RichTextDropdown> dropdown;
  std::vector<int> changes;
};

TEST_F(RichTextDropdownTest, WithoutOptionsTheCaptionIsEmptyAndValuesAreRefusedInPlay) {
  EXPECT_EQ(caption->text(), "");
  EXPECT_FALSE(captionImage->enabled());
  EXPECT_FALSE(templateObject->activeSelf());  // hidden at creation
  dropdown->SetValue(2);
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_TRUE(changes.empty());

  // Outside play the clamp runs on an empty list: -1, not undefined.
  platform::DeviceProfile profile;
  profile.isPlaying = false;
  platform::ScopedDeviceProfile scoped(profile);
  dropdown->SetValue(2);
  // The upper bound is the option count less one, here 0 - 1 = -1, and it wins over the lower
  // bound of 0.
  EXPECT_EQ(dropdown->value(), -1);
  EXPECT_EQ(changes, std::vector<int>{-1});
}

TEST_F(RichTextDropdownTest, ValuesNotifyOncePerChangeAndCaptionsKeepTheirTags) {
  auto sprite = std::make_shared<platform::Sprite>("gem", "Common");
  dropdown->AddOptions(std::vector<Option>{Option("<c=red>Fire</c>"), Option("Ice", sprite), Option("Wind")});
  EXPECT_EQ(caption->text(), "<c=red>Fire</c>");
  ASSERT_FALSE(caption->characters().empty());
  EXPECT_EQ(caption->characters()[0].colour, "red");
  EXPECT_FALSE(captionImage->enabled());

  // From 0: the first call notifies 1, the second changes nothing, the third goes back to 0
  // silently, and 9 becomes 2 and notifies. That leaves 1 and 2 in the record.
  dropdown->SetValue(1);
  dropdown->SetValue(1);
  dropdown->SetValueWithoutNotify(0);
  dropdown->SetValue(9);  // clamped to the last
  EXPECT_EQ(changes, (std::vector<int>{1, 2}));
  EXPECT_EQ(dropdown->value(), 2);
  dropdown->SetValue(1);
  EXPECT_EQ(captionImage->sprite(), sprite);
  EXPECT_TRUE(captionImage->enabled());
  EXPECT_EQ(caption->text(), "Ice");

  dropdown->ClearOptions();
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_EQ(caption->text(), "");
}

TEST_F(RichTextDropdownTest, OpeningLaysOutOneItemPerOptionOverABlocker) {
  // A layer other than 0 and an extra raycaster make the canvas differ from the defaults, so the
  // checks below can tell what is copied from it and what is not.
  canvasObject->SetLayer(5);
  canvasObject->AddComponent<ExtraRaycaster>();
  dropdown->AddOptions(std::vector<std::string>{"A", "<c=red>B</c>", "C"});
  dropdown->SetValue(1);
  Open();
  auto list = dropdown->dropdownList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Name(), "Dropdown List");
  EXPECT_EQ(list->transform()->parent(), root->transform());  // beside the template
  EXPECT_FALSE(templateObject->activeSelf());
  auto listCanvas = list->GetComponent<platform::Canvas>();
  ASSERT_NE(listCanvas, nullptr);
  EXPECT_TRUE(listCanvas->overrideSorting());
  EXPECT_EQ(listCanvas->sortingOrder(), RichTextDropdown::kHighSortingLayer);
  EXPECT_NE(list->GetComponent<platform::GraphicRaycaster>(), nullptr);
  EXPECT_NE(list->GetComponent<ExtraRaycaster>(), nullptr);  // the canvas's raycaster types, by type

  // Three items of 20 over a content with 4 of margin above and below.
  const auto& items = dropdown->items();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0]->gameObject()->Name(), "Item 0: A");
  EXPECT_EQ(items[1]->gameObject()->Name(), "Item 1: <c=red>B</c>");
  EXPECT_EQ(items[1]->m_Text->characters()[0].colour, "red");
  EXPECT_FALSE(items[0]->m_Image->enabled());
  auto content = std::dynamic_pointer_cast<RectTransform>(items[0]->transform()->parent());
  EXPECT_FLOAT_EQ(content->rect().height, 68);
  EXPECT_FLOAT_EQ(Rect(list)->rect().height, 68);  // shrunk from 150
  for (int i = 0; i < 3; ++i) {
    // Items are placed from the bottom of the content: the margin, the items below, then half the
    // item's own height for its centre. Items 0, 1 and 2 come to 54, 34 and 14.
    auto r = items[static_cast<size_t>(i)]->m_RectTransform;
    EXPECT_FLOAT_EQ(r->anchoredPosition().y, 4 + 20 * (2 - i) + 10) << i;
    EXPECT_FLOAT_EQ(r->anchorMin().y, 0);
    EXPECT_FLOAT_EQ(r->rect().height, 20);
  }
  EXPECT_FALSE(items[0]->m_Toggle->isOn());
  EXPECT_TRUE(items[1]->m_Toggle->isOn());
  EXPECT_EQ(events->currentSelectedGameObject(), items[1]->gameObject());
  // Up and left lead to the previous item, down and right to the next, so either pair of
  // directions walks the list.
  EXPECT_EQ(items[0]->m_Toggle->navigation().selectOnDown, items[1]->m_Toggle);
  EXPECT_EQ(items[1]->m_Toggle->navigation().selectOnUp, items[0]->m_Toggle);
  EXPECT_EQ(items[2]->m_Toggle->navigation().selectOnLeft, items[1]->m_Toggle);
  EXPECT_EQ(items[1]->m_Toggle->navigation().selectOnRight, items[2]->m_Toggle);

  events->PointerMove(ScreenCentre(items[2]->gameObject()));
  EXPECT_EQ(events->currentSelectedGameObject(), items[2]->gameObject());  // the pointer selects

  // The blocker: full canvas, just below the list, on the default layer.
  auto blocker = dropdown->blocker();
  ASSERT_NE(blocker, nullptr);
  EXPECT_EQ(blocker->Name(), "Blocker");
  EXPECT_EQ(blocker->transform()->parent(), canvasObject->transform());
  EXPECT_EQ(blocker->layer(), 0);
  // One below the list, so a click on an item reaches the item, while a click elsewhere on the
  // canvas lands on the blocker.
  EXPECT_EQ(blocker->GetComponent<platform::Canvas>()->sortingOrder(), RichTextDropdown::kHighSortingLayer - 1);
  EXPECT_NE(blocker->GetComponent<ExtraRaycaster>(), nullptr);
  EXPECT_EQ(blocker->GetComponent<platform::Image>()->color().a, 0);
  EXPECT_TRUE(blocker->GetComponent<platform::CanvasGroup>()->ignoreParentGroups);
  ExpectNear(Rect(blocker)->rect().size(), {1080, 1920});

  // A second click while open does nothing.
  dropdown->Show();
  EXPECT_EQ(dropdown->dropdownList(), list);
  EXPECT_EQ(dropdown->items().size(), 3u);
}

TEST_F(RichTextDropdownTest, ChoosingAnItemFadesOutOnRealTimeThenDestroysTheList) {
  dropdown->AddOptions(std::vector<std::string>{"A", "B", "C"});
  Open();
  // Long enough for the fade-in to finish; the fade-out below then starts from 1.
  Run(0.2f);
  EXPECT_FLOAT_EQ(ListAlpha(), 1);
  auto list = dropdown->dropdownList();
  auto blocker = dropdown->blocker();

  platform::Time::SetTimeScale(0);  // the fade and the wait run on real time
  events->Click(ScreenCentre(dropdown->items()[2]->gameObject()));
  EXPECT_EQ(changes, std::vector<int>{2});
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(caption->text(), "C");
  // The dropdown forgets the blocker within the click itself; the object is gone after the next
  // frame.
  EXPECT_EQ(dropdown->blocker(), nullptr);
  EXPECT_EQ(events->currentSelectedGameObject(), root);
  runtime.Tick(kFrame);
  EXPECT_TRUE(platform::IsNull(blocker));  // at once
  EXPECT_LT(ListAlpha(), 1);
  EXPECT_GT(ListAlpha(), 0);
  EXPECT_FALSE(platform::IsNull(list));
  // Counted from the click, the list is still there after 1 + 6 = 7 frames and gone after 13,
  // about 0.12 s and 0.22 s. A change to the delay must stay between these.
  Run(0.1f);
  EXPECT_FALSE(platform::IsNull(list));
  Run(0.1f);
  EXPECT_TRUE(platform::IsNull(list));
  EXPECT_EQ(dropdown->dropdownList(), nullptr);
  platform::Time::SetTimeScale(1);

  // Open again: a fresh list.
  Open();
  ASSERT_NE(dropdown->dropdownList(), nullptr);
  EXPECT_TRUE(dropdown->items()[2]->m_Toggle->isOn());
}

TEST_F(RichTextDropdownTest, TheBlockerAndACancelCloseWithoutChoosing) {
  dropdown->AddOptions(std::vector<std::string>{"A", "B"});
  Open();
  auto blocker = dropdown->blocker();
  // The dropdown spans x 460 to 620 in the middle of the screen and the list hangs right below it,
  // so this corner holds nothing but the blocker.
  events->Click({10, 10});  // outside the list: the blocker
  EXPECT_EQ(dropdown->blocker(), nullptr);
  Run(0.3f);
  EXPECT_EQ(dropdown->dropdownList(), nullptr);
  EXPECT_TRUE(platform::IsNull(blocker));

  Open();
  ASSERT_FALSE(dropdown->items().empty());
  EXPECT_TRUE(events->Cancel());  // on the selected item
  EXPECT_EQ(dropdown->blocker(), nullptr);
  Run(0.3f);
  EXPECT_EQ(dropdown->dropdownList(), nullptr);
  EXPECT_TRUE(changes.empty());
}

TEST_F(RichTextDropdownTest, ListsLeavingTheCanvasFlipOnThatAxis) {
  const struct {
    Vector2 at;
    Vector2 templateSize;
    float pivotX;
    bool flipX, flipY;
  } cases[] = {
      {{540, 960}, {0, 150}, 0.5f, false, false},
      {{540, 40}, {0, 150}, 0.5f, false, true},    // would run below the screen
      {{1000, 960}, {300, 150}, 0.0f, true, false},  // would run off the right edge
  };
  for (const auto& c : cases) {
    // Switches off the dropdown of the constructor or of the case before, with its open list and
    // blocker; otherwise these would lie over the new one and take its click.
    root->SetActive(false);
    Build(c.at, c.templateSize, c.pivotX);
    dropdown->AddOptions(std::vector<std::string>{"A", "B", "C"});
    Open();
    auto list = dropdown->dropdownList();
    ASSERT_NE(list, nullptr);
    auto r = Rect(list);
    // Second case: the dropdown's bottom edge is at 40 - 15 = 25, and a list of 68 would end at
    // -43. Third: the left edge is at 1000 - 80 = 920, and 920 + 300 = 1220 passes 1080. A flip
    // turns pivot p into 1 - p, so 0.5 would look the same either way.
    EXPECT_FLOAT_EQ(r->pivot().x, c.flipX ? 1 - c.pivotX : c.pivotX) << c.at.x << "," << c.at.y;
    EXPECT_FLOAT_EQ(r->pivot().y, c.flipY ? 0 : 1) << c.at.x << "," << c.at.y;
    // Every corner inside the canvas now.
    for (const auto& w : r->GetWorldCorners()) {
      EXPECT_GE(w.x, -1e-3f);
      EXPECT_LE(w.x, 1080 + 1e-3f);
      EXPECT_GE(w.y, -1e-3f);
      EXPECT_LE(w.y, 1920 + 1e-3f);
    }
  }
}

TEST_F(RichTextDropdownTest, TemplateFaultsAreLoggedAndRetriedOnTheNextClick) {
  dropdown->AddOptions(std::vector<std::string>{"A"});
  auto stray = GameObject::CreateWithRectTransform("Stray", root->transform())->AddComponent<RichMeshText>();
  auto strayImage = GameObject::CreateWithRectTransform("Stray Image", root->transform())->AddComponent<platform::Image>();
  // One click on a template with a single fault: no list, the fault in the log, and the template
  // still hidden. The capture is made per call, so an earlier message can't satisfy a later check.
  auto check = [&](const char* fault) {
    platform::LogCapture logs;
    Open();
    EXPECT_EQ(dropdown->dropdownList(), nullptr) << fault;
    EXPECT_TRUE(logs.Contains(LogType::Error, fault)) << fault;
    EXPECT_FALSE(templateObject->activeSelf()) << fault;
  };
  auto t = dropdown->Template();
  dropdown->SetTemplate(nullptr);
  check("The dropdown template is not assigned.");
  dropdown->SetTemplate(t);
  // Each fault is mended before the next is made; with two at once the message would depend on
  // which is found first.
  dropdown->SetItemText(stray);
  check("The dropdown template is not valid. The item label is not on the item or below it.");
  dropdown->SetItemText(itemLabel);
  dropdown->SetItemImage(strayImage);
  check("The dropdown template is not valid. The item image is not on the item or below it.");
  dropdown->SetItemImage(itemIcon);
  auto toggle = itemObject->GetComponent<platform::Toggle>();
  platform::DestroyImmediate(toggle);
  check("The dropdown template is not valid. No child with a toggle.");
  templateObject->AddComponent<platform::Toggle>();  // on the template itself
  check("The dropdown template is not valid. No child with a toggle.");
  platform::DestroyImmediate(templateObject->GetComponent<platform::Toggle>());

  // A toggle under a plain transform.
  auto plain = GameObject::Create("Plain", templateObject->transform());
  // The item itself has no toggle at this point, so the one under Plain is the toggle that is
  // found. Its parent was made with Create, which gives no rectangle transform.
  auto plainItem = GameObject::CreateWithRectTransform("Plain Item", plain->transform());
  plainItem->AddComponent<platform::Toggle>();
  check("The dropdown template is not valid. The toggle's parent has no rectangle transform.");
  platform::DestroyImmediate(plain);

  // Mended: the next click opens it.
  itemObject->AddComponent<platform::Toggle>();
  // Mending the template doesn't change the verdict by itself; it is reached again on the next
  // opening.
  EXPECT_FALSE(dropdown->IsTemplateValid());
  Open();
  EXPECT_TRUE(dropdown->IsTemplateValid());
  ASSERT_NE(dropdown->dropdownList(), nullptr);
  EXPECT_EQ(dropdown->items().size(), 1u);
}

TEST_F(RichTextDropdownTest, DeactivatingTheControlDestroysTheListAtOnce) {
  dropdown->AddOptions(std::vector<std::string>{"A", "B"});
  Open();
  auto list = dropdown->dropdownList();
  auto blocker = dropdown->blocker();
  dropdown->Hide();  // starts the delayed destruction
  // Deactivation must not wait for the delay that Hide began: the list pointer is null at once and
  // the objects are gone after one frame.
  root->SetActive(false);
  EXPECT_EQ(dropdown->dropdownList(), nullptr);
  runtime.Tick(kFrame);
  EXPECT_TRUE(platform::IsNull(list));
  EXPECT_TRUE(platform::IsNull(blocker));

  // Inactive, a show does nothing.
  dropdown->Show();
  EXPECT_EQ(dropdown->dropdownList(), nullptr);
}

TEST(TweenRunnerTest, RunsOnUnscaledTimeJumpsToTheEndOnAnInactiveHostAndWarnsWithoutOne) {
  platform::Runtime runtime;
  auto host = GameObject::Create("Host")->AddComponent<platform::MonoBehaviour>();
  std::vector<float> seen;
  RichText::Extend::FloatTween tween;
  tween.m_StartValue = 10;
  tween.m_TargetValue = 20;
  tween.m_Duration = 0.1f;
  tween.m_IgnoreTimeScale = true;
  tween.AddOnChangedCallback([&](float v) { seen.push_back(v); });

  RichText::Extend::TweenRunner<RichText::Extend::FloatTween> runner;
  {
    platform::LogCapture logs;
    runner.StartTween(tween);
    EXPECT_TRUE(logs.Contains(LogType::Warning, "TweenRunner: no routine host; call Init first."));
    EXPECT_TRUE(seen.empty());
  }
  runner.Init(host);
  platform::Time::SetTimeScale(0);
  runtime.Tick(0.05f);  // the first step uses this frame's delta
  // The first step comes inside StartTween: 0.05 of 0.1 s is half way, 10 + 0.5 * 10 = 15. The
  // ticks that follow reach 20.
  runner.StartTween(tween);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_FLOAT_EQ(seen[0], 15);
  runtime.Tick(0.05f);
  runtime.Tick(0.05f);
  EXPECT_FLOAT_EQ(seen.back(), 20);
  EXPECT_EQ(runner.Running()->IsDone(), true);
  platform::Time::SetTimeScale(1);

  seen.clear();
  // An inactive host can't run the routine, so the tween makes a single call with the target and
  // skips the values between.
  host->gameObject()->SetActive(false);
  runner.StartTween(tween);
  EXPECT_EQ(seen, std::vector<float>{20});
}

TEST(TweenValueTest, FloatAndColourTweensClampAndKeepTheirModes) {
  RichText::Extend::FloatTween f;
  EXPECT_FALSE(f.ValidTarget());
  f.TweenValue(0.5f);  // no target: nothing
  float got = -1;
  f.m_StartValue = 1;
  f.m_TargetValue = 3;
  f.AddOnChangedCallback([&](float v) { got = v; });
  // The fraction is clamped to 0..1: -1 gives the start 1, 7 the target 3, and 0.5 the middle 2.
  // NaN counts as 0, so it doesn't reach the callback as a value.
  for (auto [p, want] : std::vector<std::pair<float, float>>{{0.5f, 2}, {-1, 1}, {7, 3}, {NAN, 1}}) {
    f.TweenValue(p);
    EXPECT_FLOAT_EQ(got, want) << p;
  }

  using Mode = RichText::Extend::ColorTween::ColorTweenMode;
  RichText::Extend::ColorTween c;
  c.m_StartColor = {0, 0, 0, 0};
  c.m_TargetColor = {1, 1, 1, 1};
  platform::Color seen;
  c.AddOnChangedCallback([&](platform::Color v) { seen = v; });
  c.m_TweenMode = Mode::All;
  c.TweenValue(0.5f);
  EXPECT_EQ(seen, (platform::Color{0.5f, 0.5f, 0.5f, 0.5f}));
  c.m_TweenMode = Mode::RGB;
  // RGB keeps the start's alpha, 0, and Alpha the start's colour, black; the fraction 2 is clamped
  // to 1 as for floats.
  c.TweenValue(2);
  EXPECT_EQ(seen, (platform::Color{1, 1, 1, 0}));
  c.m_TweenMode = Mode::Alpha;
  c.TweenValue(1);
  EXPECT_EQ(seen, (platform::Color{0, 0, 0, 1}));
}

}  // namespace
