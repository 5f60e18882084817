#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/ui/UiFixture.h"
#include "platform/ui/Text.h"
#include "uigraphics/TextRainbow.h"

using namespace platform;
using Quor::TextRainbow;
using Quor::VerticesColorType;

namespace {

const Color kKeys[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
const Color32 kKeys32[3] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};

class TextRainbowTest : public uitest::UiFixture {
 protected:
  TextRainbowTest() {
    auto go = Place("Rainbow", {540, 960}, {400, 100});
    label = go->AddComponent<Text>();
    label->SetFontSize(20);
    label->SetColor({0.5f, 0.5f, 0.5f, 1});
    rainbow = go->AddComponent<TextRainbow>();
    rainbow->gradient.SetKeys({{kKeys[0], 0.f}, {kKeys[1], 0.5f}, {kKeys[2], 1.f}}, {{1.f, 0.f}, {1.f, 1.f}});
  }
  ~TextRainbowTest() override { Time::SetTimeScale(1); }

  // The colour of each character's four vertices after a rebuild; -1 when
  // the four differ.
  std::vector<Color32> QuadColours() {
    label->RebuildImmediate();
    std::vector<Color32> out;
    const auto& v = label->Vertices();
    for (size_t i = 0; i + 3 < v.size(); i += 4) {
      for (size_t k = 1; k < 4; ++k) EXPECT_EQ(v[i + k].color, v[i].color) << "quad " << i / 4;
      out.push_back(v[i].color);
    }
    return out;
  }

  std::shared_ptr<Text> label;
  std::shared_ptr<TextRainbow> rainbow;
};

}  // namespace

TEST_F(TextRainbowTest, EachCharacterTakesTheNextKeyFromTheStartKey) {
  rainbow->SetColorType(VerticesColorType::Loop);
  rainbow->SetOpenRainbow(true);
  rainbow->SetText("abcd");
  EXPECT_TRUE(rainbow->haveRainbow());
  EXPECT_EQ(QuadColours(), (std::vector<Color32>{kKeys32[0], kKeys32[1], kKeys32[2], kKeys32[0]}));
  const int rebuilds = label->RebuildCount();
  runtime.Tick(0.34f);  // 3 advances a second: one advance, one rebuild
  ASSERT_EQ(rainbow->index(), 1);
  EXPECT_EQ(label->RebuildCount(), rebuilds + 1);
  EXPECT_EQ(QuadColours(), (std::vector<Color32>{kKeys32[1], kKeys32[2], kKeys32[0], kKeys32[1]}));
}

TEST_F(TextRainbowTest, LoopAdvancesOnGameTimeOrRealTimeAtMostOncePerFrame) {
  rainbow->SetColorType(VerticesColorType::Loop);
  rainbow->SetOpenRainbow(true);
  rainbow->SetText("abc");
  for (int i = 0; i < 8; ++i) runtime.Tick(0.125f);  // 1 s
  EXPECT_EQ(rainbow->index(), 0);                    // three advances wrap to 0
  runtime.Tick(0.34f);
  EXPECT_EQ(rainbow->index(), 1);

  Time::SetTimeScale(0);
  for (int i = 0; i < 10; ++i) runtime.Tick(0.1f);
  EXPECT_EQ(rainbow->index(), 1);
  rainbow->unScaledTime = true;
  runtime.Tick(0.34f);
  EXPECT_EQ(rainbow->index(), 2);
  runtime.Tick(100.f);  // a huge frame still advances once
  EXPECT_EQ(rainbow->index(), 0);
}

TEST_F(TextRainbowTest, TextSwitchesColouringAndAnAuthoredSwitchAloneDoesNot) {
  rainbow->SetOpenRainbow(true);
  rainbow->SetText("");
  EXPECT_EQ(label->text(), "");
  EXPECT_FALSE(rainbow->haveRainbow());
  rainbow->SetText("ab");
  EXPECT_TRUE(rainbow->haveRainbow());
  EXPECT_EQ(rainbow->Text(), "ab");
  EXPECT_EQ(QuadColours()[0], kKeys32[0]);

  // Authored on, text set directly: no colouring.
  auto go = Place("Authored", {100, 100}, {200, 40});
  auto text = go->AddComponent<Text>();
  auto authored = go->AddComponent<TextRainbow>();
  authored->openRainbow = true;
  text->SetText("xy");
  text->RebuildImmediate();
  EXPECT_FALSE(authored->haveRainbow());
  EXPECT_EQ(text->Vertices().at(0).color, (Color32{255, 255, 255, 255}));
}

TEST_F(TextRainbowTest, RandomStartKeysAreDrawnOnlyOnRealChanges) {
  Random::InitState(3);
  rainbow->SetColorType(VerticesColorType::Random);
  int first = rainbow->index();
  EXPECT_GE(first, 0);
  EXPECT_LT(first, 3);
  auto st = Random::state();
  rainbow->SetColorType(VerticesColorType::Random);  // same value
  rainbow->SetText("abc");
  EXPECT_EQ(Random::state(), st);
  rainbow->SetOpenRainbow(true);  // a real change draws again
  EXPECT_NE(Random::state(), st);
}

TEST_F(TextRainbowTest, NoKeysLeaveTheColoursAloneAndDisabledOrSwitchedOffDoesNothing) {
  rainbow->gradient.SetKeys({}, {});
  rainbow->SetColorType(VerticesColorType::Loop);
  rainbow->SetOpenRainbow(true);
  rainbow->SetText("ab");
  EXPECT_EQ(rainbow->ColorCount(), 0);
  runtime.Tick(1.f);
  EXPECT_EQ(rainbow->index(), 0);
  EXPECT_EQ(QuadColours(), (std::vector<Color32>(2, Color32{128, 128, 128, 255})));

  rainbow->gradient = Gradient{};
  rainbow->SetEnabled(false);
  EXPECT_EQ(QuadColours(), (std::vector<Color32>(2, Color32{128, 128, 128, 255})));
  EXPECT_NE(ComponentRegistry::Instance().Find("Quor.TextRainbow"), nullptr);
}
