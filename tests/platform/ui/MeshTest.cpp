#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/Time.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/VertexHelper.h"
#include "UiFixture.h"

using namespace platform;

namespace {

class MeshTest : public uitest::UiFixture {};

// Records the order effects run in and whether each saw itself active.
std::vector<std::string>* g_calls = nullptr;

class TagEffect : public BaseMeshEffect {
  QUOR_OBJECT(TagEffect, "Test.TagEffect", BaseMeshEffect)
 public:
  std::string tag;
  void ModifyMesh(VertexHelper& vh) override {
    if (g_calls) g_calls->push_back(tag + (IsActive() ? "+" : "-") + std::to_string(vh.currentVertCount()));
    if (!IsActive()) return;
    UIVertex v;
    vh.PopulateUIVertex(v, 0);
    v.position.x += 1;
    vh.SetUIVertex(v, 0);
  }
};

// A graphic that draws nothing and ignores every dirty request.
class NoDraw : public Graphic {
  QUOR_OBJECT(NoDraw, "Test.NoDraw", Graphic)
 public:
  void SetVerticesDirty() override {}
  void SetMaterialDirty() override {}
  void SetLayoutDirty() override {}
  void SetAllDirty() override {}

 protected:
  void OnPopulateMesh(VertexHelper& vh) override { vh.Clear(); }
};

UIVertex At(float x, float y) {
  UIVertex v;
  v.position = {x, y, 0};
  return v;
}

}  // namespace

TEST(VertexHelper, QuadsGiveSixStreamVerticesInQuadOrderAndDefaultsAreDefined) {
  UIVertex d = UIVertex::simpleVert();
  EXPECT_EQ(d.normal, Vector3(0, 0, -1));
  EXPECT_EQ(d.tangent, Vector4(1, 0, 0, -1));
  EXPECT_EQ(d.color, (Color32{255, 255, 255, 255}));
  EXPECT_EQ(d.uv0, Vector4(0));
  EXPECT_EQ(d.uv3, Vector4(0));

  VertexHelper vh;
  vh.AddUIVertexQuad({At(0, 1), At(1, 1), At(1, 0), At(0, 0)});
  vh.AddUIVertexQuad({At(5, 1), At(6, 1), At(6, 0), At(5, 0)});
  EXPECT_EQ(vh.currentVertCount(), 8);
  EXPECT_EQ(vh.currentIndexCount(), 12);
  std::vector<UIVertex> stream;
  vh.GetUIVertexStream(stream);
  ASSERT_EQ(stream.size(), 12u);
  const int quadOrder[] = {0, 1, 2, 2, 3, 0};
  for (int q = 0; q < 2; ++q)
    for (int k = 0; k < 6; ++k) EXPECT_EQ(stream[q * 6 + k], vh.Vertices()[q * 4 + quadOrder[k]]) << q << "/" << k;

  // Rebuilt from the stream: one vertex per stream entry, a partial
  // triangle dropped.
  stream.push_back(At(9, 9));
  vh.Clear();
  vh.AddUIVertexTriangleStream(stream);
  EXPECT_EQ(vh.currentVertCount(), 12);
  EXPECT_EQ(vh.currentIndexCount(), 12);

  // Out of range: nothing read or written.
  UIVertex probe = At(7, 7);
  vh.PopulateUIVertex(probe, 12);
  vh.PopulateUIVertex(probe, -1);
  EXPECT_EQ(probe.position, Vector3(7, 7, 0));
  vh.SetUIVertex(probe, 99);
  EXPECT_EQ(vh.currentVertCount(), 12);
}

TEST_F(MeshTest, EveryMeshEffectRunsInComponentOrderEnabledOrNotAndTheGraphicKeepsTheResult) {
  std::vector<std::string> calls;
  g_calls = &calls;
  auto go = Place("img", {540, 960}, {100, 40});
  auto img = go->AddComponent<Image>();
  auto a = go->AddComponent<TagEffect>();
  a->tag = "a";
  auto b = go->AddComponent<TagEffect>();
  b->tag = "b";
  b->SetEnabled(false);
  img->RebuildImmediate();
  g_calls = nullptr;
  EXPECT_EQ(calls, (std::vector<std::string>{"a+4", "b-4"}));
  ASSERT_EQ(img->Vertices().size(), 4u);
  EXPECT_FLOAT_EQ(img->Vertices()[0].position.x, -50 + 1);  // only the active effect moved it

  // Switching an effect marks the graphic's mesh.
  img->Rebuild();
  EXPECT_FALSE(img->VerticesDirty());
  b->SetEnabled(true);
  EXPECT_TRUE(img->VerticesDirty());
}

TEST_F(MeshTest, DirtyRequestsAreOverridable) {
  auto g = Place("hit", {540, 960}, {100, 40})->AddComponent<NoDraw>();
  g->RebuildImmediate();
  int builds = g->RebuildCount();
  g->SetAllDirty();
  g->SetColor({1, 0, 0, 1});
  runtime.Tick(0.016f);
  EXPECT_EQ(g->RebuildCount(), builds);
  EXPECT_TRUE(g->Vertices().empty());
}

TEST_F(MeshTest, TextLayoutsByTable) {
  struct Case {
    const char* text;
    GlyphLayout layout;
    size_t quads;
  };
  const Case cases[] = {
      {"ab c", GlyphLayout::Stripped, 3},
      {"ab c", GlyphLayout::EveryCharacter, 4},
      {"<b>x</b>\ny", GlyphLayout::Stripped, 2},
      {"<b>x</b>\ny", GlyphLayout::EveryCharacter, 10},
      {"<color=#ff0000>r</color><size=20>s</size><a href=u>t</a><i>u</i>", GlyphLayout::Stripped, 4},
      {"<b>unclosed", GlyphLayout::Stripped, 8},      // an opening tag counts without its closing one
      {"<b unclosed", GlyphLayout::Stripped, 10},     // not a tag: plain text
      {"<q>x</q>", GlyphLayout::Stripped, 8},         // not in the list: plain text
      {"\n\n", GlyphLayout::EveryCharacter, 2},
      {"\n\n", GlyphLayout::Stripped, 0},
      {"", GlyphLayout::EveryCharacter, 0},
  };
  auto text = Place("label", {540, 960}, {1000, 400})->AddComponent<Text>();
  text->SetFontSize(20);
  for (const auto& c : cases) {
    text->SetGlyphLayout(c.layout);
    text->SetText(c.text);
    text->RebuildImmediate();
    EXPECT_EQ(text->Vertices().size(), 4 * c.quads) << c.text << " layout " << static_cast<int>(c.layout);
    EXPECT_EQ(text->Indices().size(), 6 * c.quads) << c.text;
    for (const auto& v : text->Vertices()) {
      EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y)) << c.text;
    }
  }
}

TEST_F(MeshTest, EveryCharacterLayoutGivesWhatDrawsNothingAZeroAreaQuadAtThePen) {
  auto text = Place("label", {540, 960}, {200, 100})->AddComponent<Text>();
  text->SetFontSize(20);  // advance 10, line 24
  text->SetGlyphLayout(GlyphLayout::EveryCharacter);
  text->SetText("a <b>c\nd");
  text->RebuildImmediate();
  const auto& v = text->Vertices();
  ASSERT_EQ(v.size(), 4u * 8);
  // "a": a real glyph at the top-left corner, vertex 0 top-left, clockwise.
  EXPECT_EQ(v[0].position, Vector3(-100, 50, 0));
  EXPECT_EQ(v[1].position, Vector3(-90, 50, 0));
  EXPECT_EQ(v[2].position, Vector3(-90, 26, 0));
  EXPECT_EQ(v[3].position, Vector3(-100, 26, 0));
  // The space, each tag character and the line feed: four equal corners.
  for (int q : {1, 2, 3, 4, 6}) {
    for (int k = 1; k < 4; ++k) EXPECT_EQ(v[q * 4 + k].position, v[q * 4].position) << q;
  }
  EXPECT_FLOAT_EQ(v[1 * 4].position.x, -90);  // space at the pen
  EXPECT_FLOAT_EQ(v[2 * 4].position.x, -80);  // tags take no room
  EXPECT_FLOAT_EQ(v[5 * 4].position.x, -80);  // "c"
  EXPECT_FLOAT_EQ(v[7 * 4].position.x, -100);  // "d" starts the second line
  EXPECT_FLOAT_EQ(v[7 * 4].position.y, 26);
}

TEST_F(MeshTest, TextAlignsEachLineNineWays) {
  // 200 x 100 rectangle centred on the pivot; font 20: advance 10, line 24.
  struct Case {
    TextAnchor anchor;
    float firstLineX, secondLineX, topY;
  };
  const Case cases[] = {
      {TextAnchor::UpperLeft, -100, -100, 50},     {TextAnchor::UpperCenter, -15, -5, 50},
      {TextAnchor::UpperRight, 70, 90, 50},        {TextAnchor::MiddleLeft, -100, -100, 24},
      {TextAnchor::MiddleCenter, -15, -5, 24},     {TextAnchor::MiddleRight, 70, 90, 24},
      {TextAnchor::LowerLeft, -100, -100, -2},     {TextAnchor::LowerCenter, -15, -5, -2},
      {TextAnchor::LowerRight, 70, 90, -2},
  };
  auto text = Place("label", {540, 960}, {200, 100})->AddComponent<Text>();
  text->SetFontSize(20);
  text->SetText("abc\nd");
  for (const auto& c : cases) {
    text->SetAlignment(c.anchor);
    text->RebuildImmediate();
    const auto& v = text->Vertices();
    ASSERT_EQ(v.size(), 16u);
    EXPECT_FLOAT_EQ(v[0].position.x, c.firstLineX) << static_cast<int>(c.anchor);
    EXPECT_FLOAT_EQ(v[12].position.x, c.secondLineX) << static_cast<int>(c.anchor);
    EXPECT_FLOAT_EQ(v[0].position.y, c.topY) << static_cast<int>(c.anchor);
  }
  // The generator is reachable with the settings for any size.
  TextGenerator gen;
  EXPECT_TRUE(gen.Populate("abc", text->GetGenerationSettings({300, 50})));
  EXPECT_EQ(gen.characterCount(), 3);
  auto bad = text->GetGenerationSettings({300, 50});
  bad.fontSize = 0;
  EXPECT_FALSE(gen.Populate("abc", bad));
  EXPECT_EQ(gen.vertexCount(), 0);
}

TEST(MaterialTest, ANullShaderIsRefusedAndPropertiesAreShared) {
  LogCapture log;
  EXPECT_EQ(Material::Create(nullptr), nullptr);
  EXPECT_TRUE(log.Contains(LogType::Error, "null shader"));

  Shader::Install("Custom/Test/Plain");
  auto shader = Shader::Find("Custom/Test/Plain");
  ASSERT_NE(shader, nullptr);
  EXPECT_EQ(Shader::Find("Custom/Test/Missing"), nullptr);
  auto m = Material::Create(shader);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->shader(), shader);
  EXPECT_FALSE(m->HasProperty("_OutlineWidth"));
  m->SetFloat("_OutlineWidth", 2.5f);
  m->SetColor("_OutlineColor", {1, 0, 0, 1});
  EXPECT_TRUE(m->HasFloat("_OutlineWidth"));
  EXPECT_FLOAT_EQ(m->GetFloat("_OutlineWidth"), 2.5f);
  EXPECT_EQ(m->GetColor("_OutlineColor"), (Color{1, 0, 0, 1}));
  auto copy = Material::Create(*m);
  copy->SetFloat("_OutlineWidth", 1);
  EXPECT_FLOAT_EQ(m->GetFloat("_OutlineWidth"), 2.5f);
  m->SetShader(nullptr);
  EXPECT_EQ(m->shader(), shader);
  Shader::Uninstall("Custom/Test/Plain");
  EXPECT_EQ(Shader::Find("Custom/Test/Plain"), nullptr);
}

TEST_F(MeshTest, GraphicMaterialAndCrossFade) {
  auto img = PlaceImage("img", {540, 960}, {10, 10});
  auto m = Material::Create(Shader::Install("Custom/Test/Fade"));
  img->Rebuild();
  img->SetMaterial(m);
  EXPECT_TRUE(img->MaterialDirty());
  EXPECT_EQ(img->materialForRendering(), m);

  img->CrossFadeColor({0, 0, 0, 0}, 0, true, false);  // at once, alpha kept
  EXPECT_EQ(img->canvasRendererColor(), (Color{0, 0, 0, 1}));
  img->CrossFadeColor({1, 1, 1, 1}, 1, true, true);
  Time::SetTimeScale(0);
  runtime.Tick(0.5f, 0.5);  // unscaled time moves while the game is paused
  Time::SetTimeScale(1);
  EXPECT_NEAR(img->canvasRendererColor().r, 0.5f, 1e-4);
  runtime.Tick(1.f, 1.0);
  EXPECT_EQ(img->canvasRendererColor(), (Color{1, 1, 1, 1}));
  ASSERT_EQ(img->CrossFades().size(), 2u);
  EXPECT_FLOAT_EQ(img->CrossFades()[1].duration, 1);
  EXPECT_EQ(img->color(), (Color{1, 1, 1, 1}));  // the graphic's own colour is untouched
  Shader::Uninstall("Custom/Test/Fade");
}

TEST_F(MeshTest, RawImageMapsItsUvRect) {
  auto raw = Place("raw", {540, 960}, {200, 100})->AddComponent<RawImage>();
  raw->SetUVRect({0.25f, 0, 0.5f, 1});
  raw->RebuildImmediate();
  const auto& v = raw->Vertices();
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[0].uv0, Vector4(0.25f, 0, 0, 0));
  EXPECT_EQ(v[2].uv0, Vector4(0.75f, 1, 0, 0));
  EXPECT_EQ(v[2].position, Vector3(100, 50, 0));
  EXPECT_EQ(raw->texture(), nullptr);
}
