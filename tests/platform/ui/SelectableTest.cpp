#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "UiFixture.h"

using namespace platform;

namespace {

class SelectableTest : public uitest::UiFixture {
 protected:
  std::shared_ptr<Button> PlaceButton(const std::string& name, Vector2 centre) {
    auto img = PlaceImage(name, centre, {100, 100});
    auto b = img->gameObject()->AddComponent<Button>();
    b->SetTargetGraphic(img);
    return b;
  }
};

Color Last(const Graphic& g) { return g.CrossFades().back().target; }

}  // namespace

TEST_F(SelectableTest, ColourTintFollowsThePointerAndTheInteractableSwitch) {
  auto b = PlaceButton("b", {300, 300});
  ColorBlock cb;
  cb.normalColor = {1, 1, 1, 1};
  cb.highlightedColor = {0, 1, 0, 1};
  cb.pressedColor = {1, 0, 0, 1};
  cb.disabledColor = {0, 0, 0, 1};
  cb.colorMultiplier = 0.5f;
  cb.fadeDuration = 0.2f;
  b->SetColors(cb);
  auto& g = *b->targetGraphic();

  events->PointerMove({300, 300});
  EXPECT_EQ(Last(g), (Color{0, 0.5f, 0, 0.5f}));
  EXPECT_FLOAT_EQ(g.CrossFades().back().duration, 0.2f);
  events->PointerDown({300, 300});
  EXPECT_EQ(Last(g), (Color{0.5f, 0, 0, 0.5f}));
  size_t fades = g.CrossFades().size();
  events->PointerUp({300, 300});
  EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Selected);
  b->SetInteractable(false);
  EXPECT_EQ(Last(g), (Color{0, 0, 0, 0.5f}));
  EXPECT_GT(g.CrossFades().size(), fades);
}

TEST_F(SelectableTest, SpriteSwapSetsTheOverrideSpritePerState) {
  auto b = PlaceButton("b", {300, 300});
  auto pressed = std::make_shared<Sprite>("pressed", "ui");
  auto normal = std::make_shared<Sprite>("normal", "ui");
  b->image()->SetSprite(normal);
  SpriteState ss;
  ss.pressedSprite = pressed;
  b->SetSpriteState(ss);
  b->SetTransition(Selectable::Transition::SpriteSwap);
  events->PointerDown({300, 300});
  EXPECT_EQ(b->image()->overrideSprite(), pressed);
  events->PointerUp({900, 900});
  EXPECT_EQ(b->image()->overrideSprite(), normal);  // selected has no sprite: back to the own one
}

TEST_F(SelectableTest, NavigationMovesTheSelectionAndSubmitClicks) {
  auto left = PlaceButton("left", {200, 500});
  auto mid = PlaceButton("mid", {500, 500});
  auto right = PlaceButton("right", {800, 480});
  auto far = PlaceButton("far", {1000, 500});
  auto below = PlaceButton("below", {500, 200});
  int clicks = 0;
  right->onClick().AddListener([&] { ++clicks; });

  mid->Select();
  EXPECT_EQ(mid->FindSelectableOnRight(), right.get());  // nearest ahead wins over straighter but farther
  EXPECT_EQ(mid->FindSelectableOnLeft(), left.get());
  EXPECT_EQ(mid->FindSelectableOnDown(), below.get());
  EXPECT_EQ(mid->FindSelectableOnUp(), nullptr);
  EXPECT_TRUE(events->Move(MoveDirection::Right));
  EXPECT_EQ(events->currentSelectedGameObject(), right->gameObject());
  EXPECT_EQ(mid->currentSelectionState(), Selectable::SelectionState::Normal);
  EXPECT_TRUE(events->Submit());
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(events->Cancel());  // nothing handles cancel

  Navigation explicitNav;
  explicitNav.mode = Navigation::Mode::Explicit;
  explicitNav.selectOnLeft = below;
  right->SetNavigation(explicitNav);
  EXPECT_EQ(right->FindSelectableOnLeft(), below.get());
  EXPECT_EQ(right->FindSelectableOnRight(), nullptr);

  Navigation none;
  none.mode = Navigation::Mode::None;
  far->SetNavigation(none);
  EXPECT_EQ(mid->FindSelectableOnRight(), right.get());
  right->SetInteractable(false);
  EXPECT_EQ(mid->FindSelectableOnRight(), nullptr);  // disabled and unnavigable ones are skipped
}

TEST_F(SelectableTest, RelativeBoundsAndLayoutSizes) {
  auto holder = Place("holder", {540, 960}, {400, 400});
  auto target = Place("target", {600, 1000}, {100, 40}, holder);
  auto bounds = RectTransformUtility::CalculateRelativeRectTransformBounds(*holder->transform(), *target->transform());
  EXPECT_NEAR(bounds.center.x, 60, 1e-4);
  EXPECT_NEAR(bounds.center.y, 40, 1e-4);
  EXPECT_NEAR(bounds.extents.x, 50, 1e-4);
  EXPECT_NEAR(bounds.extents.y, 20, 1e-4);
  auto bare = GameObject::Create("bare");
  auto none = RectTransformUtility::CalculateRelativeRectTransformBounds(*holder->transform(), *bare->transform());
  EXPECT_EQ(none.extents, Vector3(0));

  auto label = Place("label", {540, 960}, {10, 10});
  auto text = label->AddComponent<Text>();
  text->SetFontSize(20);
  text->SetText("abcd\nab");
  auto rt = Rect(label);
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(*rt, 0), 40);
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(*rt, 1), 48);
  auto element = label->AddComponent<LayoutElement>();
  element->SetPreferredWidth(300);
  element->SetMinHeight(100);
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(*rt, 0), 300);  // the higher priority wins
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(*rt, 1), 100);  // never below the min size
  auto fitter = label->AddComponent<ContentSizeFitter>();
  fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  EXPECT_FLOAT_EQ(rt->rect().width, 300);
  EXPECT_FLOAT_EQ(rt->rect().height, 10);  // unconstrained axis untouched
  ASSERT_EQ(fitter->tracker().Entries().size(), 1u);
  EXPECT_EQ(fitter->tracker().Entries()[0].properties, DrivenTransformProperties::SizeDeltaX);
}

TEST_F(SelectableTest, FlipLayoutMirrorsPivotAnchorsAndPosition) {
  auto holder = Place("holder", {540, 960}, {400, 400});
  auto list = Place("list", {540, 960}, {100, 150}, holder);
  auto rt = Rect(list);
  rt->SetAnchorMin({0.1f, 0});
  rt->SetAnchorMax({0.3f, 0});
  rt->SetPivot({0.25f, 1});
  rt->SetAnchoredPosition({12, 7});
  auto child = Rect(Place("child", {540, 960}, {10, 10}, list));
  child->SetPivot({0.5f, 0.2f});

  RectTransformUtility::FlipLayoutOnAxis(*rt, 1, false, true);
  EXPECT_FLOAT_EQ(rt->pivot().y, 0);
  EXPECT_FLOAT_EQ(rt->anchorMin().y, 1);
  EXPECT_FLOAT_EQ(rt->anchorMax().y, 1);
  EXPECT_FLOAT_EQ(rt->anchoredPosition().y, -7);
  EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 12);  // the other axis untouched
  EXPECT_FLOAT_EQ(child->pivot().y, 0.8f);        // recursive

  RectTransformUtility::FlipLayoutOnAxis(*rt, 0, true, false);  // keep positioning
  EXPECT_FLOAT_EQ(rt->pivot().x, 0.75f);
  EXPECT_FLOAT_EQ(rt->anchorMin().x, 0.1f);
  EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 12);
  RectTransformUtility::FlipLayoutOnAxis(*rt, 0, false, false);
  EXPECT_FLOAT_EQ(rt->anchorMin().x, 0.7f);
  EXPECT_FLOAT_EQ(rt->anchorMax().x, 0.9f);
  EXPECT_FLOAT_EQ(rt->anchoredPosition().x, -12);
  EXPECT_FLOAT_EQ(child->pivot().x, 0.5f);  // not recursive
}
