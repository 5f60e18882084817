#include <gtest/gtest.h>

#include <vector>

#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/ui/UiFixture.h"
#include "uigraphics/HpSlider.h"

using namespace platform;

namespace {

// A 200 x 20 slider centred at (540, 960): a fill and an effect fill in one
// area, a handle in its own area.
class HpSliderTest : public uitest::UiFixture {
 protected:
  HpSliderTest() {
    auto go = Place("hp", {540, 960}, {200, 20});
    go->AddComponent<Image>();  // takes the pointer
    auto area = Place("area", {540, 960}, {200, 20}, go);
    fill = Rect(Place("fill", {540, 960}, {0, 0}, area));
    effect = Rect(Place("effect", {540, 960}, {0, 0}, area));
    fill->gameObject()->AddComponent<Image>();
    effect->gameObject()->AddComponent<Image>();
    auto handleArea = Place("handleArea", {540, 960}, {200, 20}, go);
    handle = Rect(Place("handle", {540, 960}, {10, 20}, handleArea));
    slider = go->AddComponent<HpSlider>();
    slider->SetFillRect(fill);
    slider->SetEffectFillRect(effect);
    slider->SetHandleRect(handle);
    slider->onValueChanged().AddListener([this](float v) { events_.push_back(v); });
  }
  ~HpSliderTest() override { Time::SetTimeScale(1); }

  // Game time in steps of 0.05 s.
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.05f + 0.5f); ++i) runtime.Tick(0.05f);
  }
  float EffectMax() const { return effect->anchorMax().x; }

  std::shared_ptr<HpSlider> slider;
  std::shared_ptr<RectTransform> fill, effect, handle;
  std::vector<float> events_;
};

}  // namespace

TEST_F(HpSliderTest, EffectFillTrailsTheFillOnTheEaseInBothDirections) {
  slider->SetValue(1);
  Run(1);
  ASSERT_FLOAT_EQ(EffectMax(), 1);
  slider->SetValue(0.3f);
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.3f);  // the fill jumps
  EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.3f);
  EXPECT_FLOAT_EQ(handle->anchorMax().x, 0.3f);
  EXPECT_FLOAT_EQ(EffectMax(), 1);  // the effect starts where it was
  EXPECT_EQ(effect->anchorMin(), Vector2(0, 0));
  EXPECT_FLOAT_EQ(effect->anchorMax().y, 1);
  Run(0.25f);
  EXPECT_NEAR(EffectMax(), 1 - 0.7f * 0.75f, 1e-4);  // OutQuad: 75 % of the way at half time
  Run(0.25f);
  EXPECT_NEAR(EffectMax(), 0.3f, 1e-5);

  slider->SetValue(0.8f);  // growing trails the same way
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.8f);
  Run(0.25f);
  EXPECT_NEAR(EffectMax(), 0.3f + 0.5f * 0.75f, 1e-4);
  EXPECT_EQ(events_, (std::vector<float>{1, 0.3f, 0.8f}));
  ASSERT_EQ(slider->delayedTracker().Entries().size(), 1u);
  EXPECT_EQ(slider->tracker().Entries().size(), 2u);
}

TEST_F(HpSliderTest, ReversedSliderMovesTheEffectMinimum) {
  slider->SetDirection(HpSlider::Direction::RightToLeft);
  slider->SetValue(0.7f);
  Run(1);
  ASSERT_NEAR(effect->anchorMin().x, 0.3f, 1e-5);
  slider->SetValue(0.5f);
  EXPECT_NEAR(fill->anchorMin().x, 0.5f, 1e-6);
  EXPECT_NEAR(effect->anchorMin().x, 0.3f, 1e-6);  // until the tween starts
  EXPECT_FLOAT_EQ(effect->anchorMax().x, 1);
  Run(0.5f);
  EXPECT_NEAR(effect->anchorMin().x, 0.5f, 1e-5);
}

TEST_F(HpSliderTest, SpeedBasedPausedAndRepeatedValues) {
  slider->SetValue(1);
  Run(1);
  slider->SetIsSpeedBased(true);  // 0.5 units a second
  slider->SetValue(0.75f);
  Run(0.25f);
  EXPECT_GT(EffectMax(), 0.75f);
  Run(0.25f);
  EXPECT_NEAR(EffectMax(), 0.75f, 1e-5);  // 0.25 at 0.5 per second: 0.5 s
  EXPECT_FALSE(Tweens::IsTweening(effect));

  slider->SetIsSpeedBased(false);
  Time::SetTimeScale(0);
  slider->SetValue(0.25f);
  Run(1);
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.25f);
  EXPECT_NEAR(EffectMax(), 0.75f, 1e-5);  // frozen with the game
  Time::SetTimeScale(1);
  Run(0.5f);
  EXPECT_NEAR(EffectMax(), 0.25f, 1e-5);

  size_t before = events_.size();
  slider->SetValue(0.25f);  // same value: no event, no tween
  EXPECT_EQ(events_.size(), before);
  EXPECT_FALSE(Tweens::IsTweening(effect));
  Rect(slider->gameObject())->SetSizeDelta({300, 20});  // a size change: a fresh tween to the same value
  EXPECT_TRUE(Tweens::IsTweening(effect));
}

TEST_F(HpSliderTest, RapidValuesKeepOneTweenHeadingForTheLatest) {
  slider->SetValue(1);
  Run(1);
  slider->SetValue(0.5f);
  Run(0.1f);
  float mid = EffectMax();
  slider->SetValue(0.2f);
  EXPECT_FLOAT_EQ(EffectMax(), mid);  // no jump
  EXPECT_EQ(TweenManager::Current().TweensOf(effect.get()).size(), 1u);
  Run(0.5f);
  EXPECT_NEAR(EffectMax(), 0.2f, 1e-5);
}

TEST_F(HpSliderTest, FilledEffectImageSpansItsRectAndTweensTheAmount) {
  auto img = effect->gameObject()->GetComponent<Image>();
  img->SetType(Image::Type::Filled);
  slider->SetValue(1);
  Run(1);
  slider->SetValue(0.4f);
  EXPECT_EQ(effect->anchorMin(), Vector2(0, 0));
  EXPECT_EQ(effect->anchorMax(), Vector2(1, 1));
  EXPECT_FLOAT_EQ(img->fillAmount(), 1);
  Run(0.5f);
  EXPECT_NEAR(img->fillAmount(), 0.4f, 1e-5);
  EXPECT_EQ(effect->anchorMax(), Vector2(1, 1));
}

TEST_F(HpSliderTest, ValueRulesDragAndKeyboard) {
  slider->SetValue(5);
  EXPECT_FLOAT_EQ(slider->value(), 1);  // clamped
  slider->SetMaxValue(10);
  slider->SetWholeNumbers(true);
  for (auto [in, out] : {std::pair{2.5f, 2.f}, {3.5f, 4.f}, {-3.f, 0.f}}) {
    slider->SetValue(in);
    EXPECT_FLOAT_EQ(slider->value(), out) << in;
  }
  events_.clear();
  slider->SetValueWithoutNotify(7);
  EXPECT_TRUE(events_.empty());
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.7f);
  slider->SetWholeNumbers(false);

  // A press jumps the value to the pointer; a drag follows it.
  events->PointerDown({540 + 50, 960});  // three quarters along
  EXPECT_NEAR(slider->value(), 7.5f, 1e-4);
  events->PointerMove({540 - 100 + 20, 960});
  events->PointerMove({540 - 100 + 40, 960});
  EXPECT_NEAR(slider->value(), 2, 1e-4);
  events->PointerUp({540 - 100 + 40, 960});

  // Moves along the axis step by a tenth of the range and keep the focus.
  slider->Select();
  EXPECT_TRUE(events->Move(MoveDirection::Right));
  EXPECT_NEAR(slider->value(), 3, 1e-4);
  events->Move(MoveDirection::Left);
  events->Move(MoveDirection::Left);
  EXPECT_NEAR(slider->value(), 1, 1e-4);
  EXPECT_EQ(events->currentSelectedGameObject(), slider->gameObject());

  slider->SetMinValue(10);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0);  // no range
}
