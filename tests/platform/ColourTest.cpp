#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "platform/ColorUtility.h"
#include "platform/Gradient.h"
#include "platform/Random.h"

using namespace platform;

namespace {

void ExpectColor(Color c, float r, float g, float b, float a) {
  EXPECT_NEAR(c.r, r, 1e-6f);
  EXPECT_NEAR(c.g, g, 1e-6f);
  EXPECT_NEAR(c.b, b, 1e-6f);
  EXPECT_NEAR(c.a, a, 1e-6f);
}

}  // namespace

TEST(HtmlColourTest, AcceptsTheFourHexFormsAndTheBasicNamesInAnyCase) {
  struct Case {
    const char* text;
    int r, g, b, a;
  } cases[] = {
      {"#f00", 255, 0, 0, 255},       {"#F0A8", 255, 0, 170, 136},  {"#00ff00", 0, 255, 0, 255},
      {"#4B7AF7", 75, 122, 247, 255}, {"#12345678", 0x12, 0x34, 0x56, 0x78},
      {"red", 255, 0, 0, 255},        {"RED", 255, 0, 0, 255},      {"Green", 0, 128, 0, 255},
      {"gray", 128, 128, 128, 255},   {"aQuA", 0, 255, 255, 255},   {"navy", 0, 0, 128, 255},
      {"fuchsia", 255, 0, 255, 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Color out;
    ASSERT_TRUE(ColorUtility::TryParseHtmlString(c.text, out));
    ExpectColor(out, c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f);
  }
}

TEST(HtmlColourTest, RejectsEverythingElseWithTransparentBlack) {
  const std::string bad[] = {"", "#", "#ff", "#fffff", "#fffffff", "#fffffffff", "#ggg", "ff0000",
                             "# f00", "#f00 ", " red", "reds", "grey", "orange", std::string("#f0\0", 4),
                             "#ＦＦＦ"};
  for (const auto& s : bad) {
    SCOPED_TRACE(s);
    Color out{1, 1, 1, 1};
    EXPECT_FALSE(ColorUtility::TryParseHtmlString(s, out));
    ExpectColor(out, 0, 0, 0, 0);
  }
}

TEST(HtmlColourTest, WritesHexBackInUpperCase) {
  Color c;
  ASSERT_TRUE(ColorUtility::TryParseHtmlString("#4b7af780", c));
  EXPECT_EQ(ColorUtility::ToHtmlStringRGB(c), "4B7AF7");
  EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(c), "4B7AF780");
}

TEST(GradientTest, DefaultIsWhiteWithFullAlphaAtBothEnds) {
  Gradient g;
  ASSERT_EQ(g.colorKeys().size(), 2u);
  EXPECT_EQ(g.colorKeys()[0].time, 0.f);
  EXPECT_EQ(g.colorKeys()[1].time, 1.f);
  ASSERT_EQ(g.alphaKeys().size(), 2u);
  for (float t : {0.f, 0.3f, 1.f}) ExpectColor(g.Evaluate(t), 1, 1, 1, 1);
}

TEST(GradientTest, BlendsBetweenKeysClampsOutsideAndStepsInFixedMode) {
  Gradient g;
  // Given out of order: the gradient keeps them by time.
  g.SetKeys({{Color{0, 0, 1, 1}, 1.f}, {Color{1, 0, 0, 1}, 0.f}, {Color{0, 1, 0, 1}, 0.5f}},
            {{0.f, 0.f}, {1.f, 1.f}});
  EXPECT_EQ(g.colorKeys()[1].time, 0.5f);
  ExpectColor(g.Evaluate(0.25f), 0.5f, 0.5f, 0, 0.25f);
  ExpectColor(g.Evaluate(0.75f), 0, 0.5f, 0.5f, 0.75f);
  ExpectColor(g.Evaluate(-3.f), 1, 0, 0, 0);
  ExpectColor(g.Evaluate(7.f), 0, 0, 1, 1);
  ExpectColor(g.Evaluate(NAN), 1, 0, 0, 0);
  // Each key's own time reads back its colour.
  for (const auto& k : g.colorKeys()) ExpectColor(g.Evaluate(k.time), k.color.r, k.color.g, k.color.b, k.time);

  g.SetMode(GradientMode::Fixed);
  ExpectColor(g.Evaluate(0.25f), 0, 1, 0, 1);
  ExpectColor(g.Evaluate(0.5f), 0, 1, 0, 1);
  ExpectColor(g.Evaluate(0.51f), 0, 0, 1, 1);

  Gradient empty;
  empty.SetKeys({}, {});
  ExpectColor(empty.Evaluate(0.5f), 1, 1, 1, 1);
}

TEST(RandomTest, SameSeedSameDrawsAndRangesHoldTheirBounds) {
  Random::InitState(42);
  float first[8];
  for (float& f : first) f = Random::value();
  Random::InitState(42);
  for (float f : first) EXPECT_EQ(Random::value(), f);
  Random::InitState(43);
  EXPECT_NE(Random::value(), first[0]);

  Random::InitState(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int k = Random::Range(0, 3);
    ASSERT_GE(k, 0);
    ASSERT_LT(k, 3);
    seen.insert(k);
    int r = Random::Range(5, 2);  // reversed: (2, 5]
    ASSERT_GT(r, 2);
    ASSERT_LE(r, 5);
    float f = Random::Range(0.f, -4.f);  // either sign of span
    ASSERT_LE(f, 0.f);
    ASSERT_GE(f, -4.f);
    Vector3 p = Random::insideUnitSphere();
    ASSERT_LE(p.x * p.x + p.y * p.y + p.z * p.z, 1.f);
  }
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(Random::Range(4, 4), 4);
  EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
  // The full int span does not overflow.
  int big = Random::Range(INT32_MIN, INT32_MAX);
  EXPECT_LT(big, INT32_MAX);

  // Save and restore reproduce a draw.
  auto st = Random::state();
  float a = Random::value();
  Random::SetState(st);
  EXPECT_EQ(Random::value(), a);
}
