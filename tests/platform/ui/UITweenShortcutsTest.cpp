#include "platform/ui/UITweenShortcuts.h"

#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Gradient.h"
#include "platform/RectTransform.h"
#include "platform/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "platform/ui/VertexHelper.h"

using namespace platform;

namespace {

std::shared_ptr<RectTransform> Rect(const std::string& name, Vector2 size,
                                    const std::shared_ptr<Transform>& parent = nullptr) {
  auto go = GameObject::CreateWithRectTransform(name, parent);
  auto r = std::static_pointer_cast<RectTransform>(go->transform());
  r->SetSizeDelta(size);
  return r;
}

TEST(UITweens, CounterAndTypewriterTexts) {
  struct Case {
    std::int64_t v;
    bool sep;
    const char* text;
  };
  for (const Case& c : {Case{0, true, "0"}, Case{999, true, "999"}, Case{1000, true, "1,000"},
                        Case{-1234567, true, "-1,234,567"}, Case{1234567, false, "1234567"}})
    EXPECT_EQ(CounterText(c.v, c.sep), c.text);
  EXPECT_EQ(TypewriterLength("a<b>bc</b>d", true), 4);
  EXPECT_EQ(TypewriterText("a<b>bc</b>d", 2, true, ScrambleMode::None, ""), "a<b>b</b>");
  EXPECT_EQ(TypewriterText("héllo", 2, false, ScrambleMode::None, ""), "hé") << "whole UTF-8 characters";
  EXPECT_EQ(TypewriterText("abcd", 1, false, ScrambleMode::Custom, "x"), "axxx");
}

TEST(UITweens, TextCountsAndTypesAndScrollViewsMoveTheirContent) {
  Runtime rt;
  auto textGo = GameObject::Create("Label");
  auto text = textGo->AddComponent<Text>();
  auto counter = DOCounter(text, 0, 2000, 1);
  counter->SetEase(Ease::Linear);
  rt.Tick(0.5f);
  EXPECT_EQ(text->text(), "1,000");
  rt.Tick(0.6f);
  EXPECT_EQ(text->text(), "2,000");
  auto typing = DOText(text, "Hello", 1);
  typing->SetEase(Ease::Linear);
  rt.Tick(0.4f);
  EXPECT_EQ(text->text(), "He");
  rt.Tick(0.7f);
  EXPECT_EQ(text->text(), "Hello");

  auto viewRect = Rect("View", {100, 100});
  auto scroll = viewRect->gameObject()->AddComponent<ScrollRect>();
  scroll->content = Rect("Content", {300, 500}, viewRect);
  int changes = 0;
  scroll->onValueChanged().AddListener([&](Vector2) { ++changes; });
  scroll->SetNormalizedPosition({0, 1});
  EXPECT_EQ(scroll->content->anchoredPosition(), Vector2(0, 0)) << "left edge, top";
  auto move = DONormalizedPos(scroll, {1, 0}, 1);
  rt.Tick(1.1f);
  EXPECT_EQ(scroll->content->anchoredPosition(), Vector2(-200, 400)) << "right edge, bottom";
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
  EXPECT_GT(changes, 0);
}

TEST(UITweens, GradientColourRunsThroughTheKeysInOneSequence) {
  Runtime rt;
  auto image = GameObject::Create("Img")->AddComponent<Image>();
  Gradient g;
  g.SetKeys({{Color{1, 0, 0, 1}, 0}, {Color{0, 1, 0, 1}, 0.5f}, {Color{0, 0, 1, 1}, 1}}, {{1, 0}, {1, 1}});
  auto seq = DOGradientColor(image, g, 2);
  EXPECT_EQ(image->color(), (Color{1, 0, 0, 1})) << "the first key at once";
  EXPECT_EQ(seq->ChildCount(), 2u);
  EXPECT_FLOAT_EQ(seq->Duration(), 2);
  rt.Tick(1.0f);
  EXPECT_EQ(image->color(), (Color{0, 1, 0, 1}));
  rt.Tick(1.1f);
  EXPECT_EQ(image->color(), (Color{0, 0, 1, 1}));
}

TEST(UITweens, OutlineDrawsFourCopiesBehindAndShapeCircleTurns) {
  Runtime rt;
  auto go = GameObject::Create("Glyph");
  auto outline = go->AddComponent<Outline>();
  outline->SetEffectDistance({2, 3});
  outline->SetEffectColor(Color{1, 0, 0, 1});
  VertexHelper vh;
  UIVertex v;
  std::array<UIVertex, 4> quad{v, v, v, v};
  quad[1].position = {10, 0, 0};
  quad[2].position = {10, 10, 0};
  quad[3].position = {0, 10, 0};
  vh.AddUIVertexQuad(quad);
  outline->ModifyMesh(vh);
  std::vector<UIVertex> stream;
  vh.GetUIVertexStream(stream);
  ASSERT_EQ(stream.size(), 30u) << "six triangle vertices, five times";
  EXPECT_EQ(stream[0].position, Vector3(2, 3, 0));
  EXPECT_EQ(stream[0].color, (Color32{255, 0, 0, 255}));
  EXPECT_EQ(stream[24].position, Vector3(0, 0, 0)) << "the glyph itself last, on top";
  EXPECT_EQ(stream[24].color, (Color32{255, 255, 255, 255}));

  auto r = Rect("Dot", {10, 10});
  r->SetAnchoredPosition({10, 0});
  auto circle = DOShapeCircle(r, {0, 0}, 90, 1);
  circle->SetEase(Ease::Linear);
  rt.Tick(1.1f);
  EXPECT_NEAR(r->anchoredPosition().x, 0, 1e-4f);
  EXPECT_NEAR(r->anchoredPosition().y, 10, 1e-4f);
}

}  // namespace
