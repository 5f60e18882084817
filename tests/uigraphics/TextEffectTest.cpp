#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"
#include "uigraphics/TextOutline.h"
#include "uigraphics/TextOutlineAndSpacing.h"
#include "uigraphics/TextSpacing.h"

using namespace platform;

namespace {

UIVertex At(float x, float y, float u, float v) {
  UIVertex out;
  out.position = {x, y, 0};
  out.uv0 = {u, v, 0, 0};
  return out;
}

// One glyph quad as a triangle stream, corners given in stored order.
std::vector<UIVertex> QuadStream(const UIVertex (&q)[4]) { return {q[0], q[1], q[2], q[2], q[3], q[0]}; }

class TextEffectTest : public uitest::UiFixture {
 protected:
  TextEffectTest() { shader = Shader::Install(TextOutline::kShaderName); }
  ~TextEffectTest() override { Shader::Uninstall(TextOutline::kShaderName); }

  // A 20-point text (advance 10, line 24) with one quad per stored character.
  std::shared_ptr<Text> MakeText(const std::string& s, TextAnchor anchor = TextAnchor::UpperLeft) {
    auto t = Place("label", {540, 960}, {400, 200})->AddComponent<Text>();
    t->SetFontSize(20);
    t->SetGlyphLayout(GlyphLayout::EveryCharacter);
    t->SetAlignment(anchor);
    t->SetText(s);
    return t;
  }
  // x of vertex 0 of every quad.
  static std::vector<float> QuadX(const Graphic& g) {
    std::vector<float> out;
    for (size_t i = 0; i < g.Vertices().size(); i += 4) out.push_back(g.Vertices()[i].position.x);
    return out;
  }

  std::shared_ptr<Shader> shader;
};

}  // namespace

TEST(TextOutlinePass, StretchesEachQuadFromItsHorizontalEdgeInEitherStoredOrder) {
  // A 10 x 24 glyph with uv over (0.2, 0.4)–(0.3, 0.6).
  const UIVertex tl = At(0, 24, 0.2f, 0.6f), tr = At(10, 24, 0.3f, 0.6f), br = At(10, 0, 0.3f, 0.4f),
                 bl = At(0, 0, 0.2f, 0.4f);
  const UIVertex upright[4] = {tl, tr, br, bl};
  const UIVertex rotated[4] = {bl, tl, tr, br};  // first edge vertical
  for (const auto* quad : {&upright, &rotated}) {
    auto stream = QuadStream(*quad);
    TextOutline::Outline(stream, 2);
    for (const auto& v : stream) {
      bool right = v.position.x > 5, top = v.position.y > 12;
      // Corners move out by the width on both axes...
      EXPECT_FLOAT_EQ(v.position.x, right ? 12 : -2);
      EXPECT_FLOAT_EQ(v.position.y, top ? 26 : -2);
      // ...and uv0 by width · (uv span / edge length).
      EXPECT_NEAR(v.uv0.x, right ? 0.3f + 2 * 0.1f / 10 : 0.2f - 2 * 0.1f / 10, 1e-6);
      EXPECT_NEAR(v.uv0.y, top ? 0.6f + 2 * 0.2f / 24 : 0.4f - 2 * 0.2f / 24, 1e-6);
      EXPECT_NEAR(v.uv1.x, 0.2f, 1e-6);
      EXPECT_NEAR(v.uv1.y, 0.4f, 1e-6);
      EXPECT_NEAR(v.uv1.z, 0.3f, 1e-6);
      EXPECT_NEAR(v.uv1.w, 0.6f, 1e-6);
    }
  }
  // Width 0: positions and uv0 unchanged, uv1 still the glyph rectangle.
  auto stream = QuadStream(upright);
  TextOutline::Outline(stream, 0);
  EXPECT_EQ(stream[0].position, tl.position);
  EXPECT_EQ(stream[0].uv0, tl.uv0);
  EXPECT_NEAR(stream[4].uv1.z, 0.3f, 1e-6);

  // A zero-area quad (space, line feed, tag) stays finite.
  const UIVertex p = At(5, 5, 0, 0);
  const UIVertex flat[4] = {p, p, p, p};
  stream = QuadStream(flat);
  stream.push_back(p);  // a trailing partial triangle is left alone
  TextOutline::Outline(stream, 3);
  for (const auto& v : stream) {
    EXPECT_TRUE(std::isfinite(v.uv0.x) && std::isfinite(v.uv0.y));
    EXPECT_TRUE(std::isfinite(v.position.x));
  }
  EXPECT_EQ(stream.back().position, p.position);
}

TEST_F(TextEffectTest, SpacingByAlignmentAndLine) {
  struct Case {
    const char* text;
    TextAnchor anchor;
    float spacing;
    std::vector<float> shifts;  // per stored character, line feeds included
  };
  const Case cases[] = {
      {"abc", TextAnchor::UpperLeft, 2, {0, 2, 4}},
      {"abc", TextAnchor::MiddleRight, 1, {-3, -2, -1}},  // a single line is also the last: even its end moves
      {"ab\ncd", TextAnchor::UpperRight, 1, {-1, 0, 1, -1, 0}},
      {"abc", TextAnchor::LowerCenter, 1, {-1.5f, -0.5f, 0.5f}},
      {"x\nabc\ny", TextAnchor::UpperCenter, 1, {0, 1, -1, 0, 1, 2, 0}},
      {"x\nabcd\ny", TextAnchor::UpperCenter, 2, {0, 2, -3, -1, 1, 3, 5, 0}},  // middle line: -1.5 … 1.5
      {"ab\n", TextAnchor::UpperLeft, 1, {0, 1, 2}},  // the empty last line moves nothing
  };
  for (const auto& c : cases) {
    auto text = MakeText(c.text, c.anchor);
    text->RebuildImmediate();
    auto before = QuadX(*text);
    auto beforeVerts = text->Vertices();
    auto fx = text->gameObject()->AddComponent<TextSpacing>();
    fx->Spacing = c.spacing;
    text->RebuildImmediate();
    auto after = QuadX(*text);
    ASSERT_EQ(after.size(), c.shifts.size()) << c.text;
    for (size_t i = 0; i < after.size(); ++i) EXPECT_FLOAT_EQ(after[i] - before[i], c.shifts[i]) << c.text << " #" << i;
    // Every corner of a quad moved alike, the one written from stream slot 4 too.
    const auto& v = text->Vertices();
    for (size_t i = 0; i < v.size(); ++i)
      EXPECT_FLOAT_EQ(v[i].position.x - beforeVerts[i].position.x, c.shifts[i / 4]) << c.text << " vertex " << i;
    DestroyImmediate(text->gameObject());
  }
}

TEST_F(TextEffectTest, LineTableAndItsDeclaredConstructor) {
  using Lines = std::vector<std::pair<int, int>>;
  EXPECT_EQ(TextSpacing::LineTable("abc"), (Lines{{0, 23}}));
  EXPECT_EQ(TextSpacing::LineTable("ab\ncd"), (Lines{{0, 17}, {18, 29}}));
  EXPECT_EQ(TextSpacing::LineTable("ab\n"), (Lines{{0, 17}, {18, 17}}));
  EXPECT_EQ(TextSpacing::LineTable(""), (Lines{{0, 5}}));
  TextSpacing::Line line(12, 3);
  EXPECT_EQ(line.EndVertexIndex(), 29);
  EXPECT_EQ(line.VertexCount(), 18);
  // Longer texts than meshes: no index outside the stream.
  std::vector<UIVertex> stream(6);
  int touched = 0;
  TextSpacing::Space(stream, "abc\ndef", TextSpacing::HorizontalAligmentType::Right, 1, [&](int j) {
    EXPECT_LT(j, 6);
    ++touched;
  });
  EXPECT_EQ(touched, 6);
}

TEST_F(TextEffectTest, OutlineSetUpMaterialParametersAndChannels) {
  auto text = MakeText("ab");
  LogCapture log;
  auto fx = text->gameObject()->AddComponent<TextOutline>();
  // No authored shader: logged with the object's path, then found by name.
  EXPECT_TRUE(log.Contains(LogType::Error, "TextOutline No Outline Shader !\n:Canvas/label"));
  ASSERT_NE(fx->shaderMat, nullptr);
  EXPECT_EQ(fx->shaderMat->shader(), shader);
  EXPECT_EQ(text->material(), fx->shaderMat);
  EXPECT_EQ(fx->shaderMat->GetColor("_OutlineColor"), (Color{0, 0, 0, 1}));
  EXPECT_FLOAT_EQ(fx->shaderMat->GetFloat("_OutlineSamples"), 12);
  EXPECT_EQ(canvas->additionalShaderChannels() & 0x1F, 0x1Fu);

  text->RebuildImmediate();
  fx->SetOutlineWidth(3);
  EXPECT_FLOAT_EQ(fx->shaderMat->GetFloat("_OutlineWidth"), 3);
  EXPECT_TRUE(text->VerticesDirty());
  text->RebuildImmediate();
  EXPECT_FLOAT_EQ(text->Vertices()[0].position.x, -200 - 3);

  // Disabled, it still outlines.
  fx->SetEnabled(false);
  text->RebuildImmediate();
  EXPECT_FLOAT_EQ(text->Vertices()[0].position.x, -200 - 3);
  EXPECT_EQ(text->Vertices().size(), 12u);  // rebuilt as a stream: 6 per quad
}

TEST_F(TextEffectTest, MissingShaderLeavesTheTextItsOwnMaterial) {
  Shader::Uninstall(TextOutline::kShaderName);
  auto text = MakeText("ab");
  auto own = Material::Create(Shader::Install("UI/Default"));
  text->SetMaterial(own);
  LogCapture log;
  auto fx = text->gameObject()->AddComponent<TextOutlineAndSpacing>();
  EXPECT_TRUE(log.Contains(LogType::Error, "TextOutlineAndSpacing No Outline Shader !\n:Canvas/label"));
  EXPECT_TRUE(log.Contains(LogType::Error, "null shader"));
  EXPECT_EQ(fx->shaderMat, nullptr);
  EXPECT_EQ(text->material(), own);
  fx->SetOutlineWidth(1);  // parameter writes skip the missing material
  text->RebuildImmediate();
  EXPECT_FLOAT_EQ(text->Vertices()[0].position.x, -201);
  Shader::Uninstall("UI/Default");
}

TEST_F(TextEffectTest, CombinedEffectOutlinesSpacesAndNeedsItsText) {
  auto text = MakeText("abc", TextAnchor::UpperLeft);
  auto fx = text->gameObject()->AddComponent<TextOutlineAndSpacing>();
  fx->SetOutlineWidth(1);
  fx->SetCharacterSpacing(2);
  text->RebuildImmediate();
  const auto& v = text->Vertices();
  ASSERT_EQ(v.size(), 18u);
  EXPECT_FLOAT_EQ(v[0].position.x, -201);          // outlined
  EXPECT_FLOAT_EQ(v[12 + 0].position.x, -181 + 4);  // third character: +2 spacings
  EXPECT_NEAR(v[0].uv1.z, 1, 1e-6);

  // Inactive or on an empty mesh: nothing.
  fx->SetEnabled(false);
  text->RebuildImmediate();
  EXPECT_FLOAT_EQ(text->Vertices()[0].position.x, -200);
  fx->SetEnabled(true);

  // Beside a graphic that is not a text: logged on every rebuild, still outlined.
  auto img = PlaceImage("img", {540, 960}, {100, 40});
  auto other = img->gameObject()->AddComponent<TextOutlineAndSpacing>();
  other->SetOutlineWidth(2);
  LogCapture log;
  img->RebuildImmediate();
  img->RebuildImmediate();
  EXPECT_EQ(log.Count(LogType::Error), 2u);
  EXPECT_TRUE(log.Contains(LogType::Error, "Missing Text component"));
  EXPECT_FLOAT_EQ(img->Vertices()[0].position.x, -52);
}
