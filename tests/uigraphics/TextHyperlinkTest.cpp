#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/UiFixture.h"
#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/DeviceProfile.h"
#include "platform/ui/Text.h"
#include "uigraphics/TextHyperlink.h"

using namespace platform;
using Hyperlink::TextHyperlink;

namespace {

// A 200 x 100 link text centred on the screen point (540, 960): with font
// size 20 every glyph advances 10 units, lines are 24 high, and the text's
// local space has its top-left corner at (-100, 50).
class TextHyperlinkTest : public uitest::UiFixture {
 protected:
  std::shared_ptr<TextHyperlink> Make(const std::string& text, Vector2 size = {200, 100}) {
    auto go = Place("Link" + std::to_string(++made_), {540, 960}, size);
    auto t = go->AddComponent<TextHyperlink>();
    t->SetFontSize(20);
    t->SetText(text);
    t->onClickLink()->AddListener([this](std::string link, std::string text) { clicks.emplace_back(link, text); });
    t->RebuildImmediate();
    return t;
  }
  // Clicks at a point of the text's local space.
  void ClickLocal(const std::shared_ptr<TextHyperlink>& t, Vector2 local) {
    PointerEventData e;
    e.position = Vector2{540, 960} + local;
    t->OnPointerClick(e);
  }
  static void ExpectBox(const platform::Rect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
  }

  std::vector<std::pair<std::string, std::string>> clicks;
  int made_ = 0;
};

const Color kDefault{75 / 255.f, 122 / 255.f, 247 / 255.f, 1};

}  // namespace

TEST_F(TextHyperlinkTest, FindsLinksWithTheirTargetsTextsStartsAndColours) {
  auto t = Make("Go <a href=shop>Shop</a>");
  ASSERT_EQ(t->links().size(), 1u);
  const auto& l = t->links()[0];
  EXPECT_EQ(l.Link, "shop");
  EXPECT_EQ(l.Text, "Shop");
  EXPECT_EQ(l.StartIndex, 2);  // the space is not drawn
  EXPECT_EQ(l.Length, 4);
  EXPECT_EQ(l.EndIndex(), 6);
  EXPECT_EQ(l.Color, kDefault);

  // A colour inside a link colours it and every later one, in later builds too.
  auto red = Make("<a href=x><color=#ff0000>Red</color></a> and <a href=y>Next</a>");
  ASSERT_EQ(red->links().size(), 2u);
  EXPECT_EQ(red->links()[0].Text, "Red");
  EXPECT_EQ(red->links()[0].Color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(red->links()[1].Color, (Color{1, 0, 0, 1}));
  red->SetText("<a href=z>Plain</a>");
  red->RebuildImmediate();
  EXPECT_EQ(red->links()[0].Color, (Color{1, 0, 0, 1}));
  // A rejected colour leaves transparent black.
  red->SetText("<a href=z><color=nocolour>Gone</color></a>");
  red->RebuildImmediate();
  EXPECT_EQ(red->links()[0].Color, (Color{0, 0, 0, 0}));
}

TEST_F(TextHyperlinkTest, TheWholeLinkTextCountsSoLaterLinksKeepTheirGlyphs) {
  // Text stays the colour tag's inner text; the count covers all six glyphs.
  auto t = Make("<a href=x>ab<color=#00ff00>cd</color>ef</a><a href=y>gh</a>");
  ASSERT_EQ(t->links().size(), 2u);
  EXPECT_EQ(t->links()[0].Text, "cd");
  EXPECT_EQ(t->links()[0].StartIndex, 0);
  EXPECT_EQ(t->links()[0].Length, 6);
  EXPECT_EQ(t->links()[1].StartIndex, 6);
  ExpectBox(t->links()[0].Boxes.at(0), -100, 26, 60, 24);
  ExpectBox(t->links()[1].Boxes.at(0), -40, 26, 20, 24);

  // Style tags draw nothing and count nothing.
  auto styled = Make("<b>Bold</b> <i>it</i> <size=30>x</size><a href=y>Go</a>");
  ASSERT_EQ(styled->links().size(), 1u);
  EXPECT_EQ(styled->links()[0].StartIndex, 7);
  ExpectBox(styled->links()[0].Boxes.at(0), -100 + 10 * 9, 26, 20, 24);  // two spaces still advance
}

TEST_F(TextHyperlinkTest, UnderlinesSitBelowEachBoxInTheLinkColour) {
  auto t = Make("Go <a href=shop>Shop</a>");
  const auto& l = t->links()[0];
  ASSERT_EQ(l.Boxes.size(), 1u);
  ExpectBox(l.Boxes[0], -70, 26, 40, 24);
  const auto& v = t->Vertices();
  ASSERT_EQ(v.size(), 6u * 4 + 4);
  const Vector3 corners[4] = {{-78, 26, 0}, {-22, 26, 0}, {-22, 22, 0}, {-78, 22, 0}};
  const Vector4 uvs[4] = {{0, 1, 0, 0}, {1, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 0}};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const UIVertex& u = v[24 + static_cast<size_t>(k)];
    EXPECT_EQ(u.position, corners[k]);
    EXPECT_EQ(u.color, (Color32{75, 122, 247, 255}));
    EXPECT_EQ(u.uv0, uvs[k]);  // the underline glyph's own attributes
  }
  // The mesh's index list covers the underline quad too.
  EXPECT_EQ(t->Indices().size(), 7u * 6);
}

TEST_F(TextHyperlinkTest, AWrappedLinkHasABoxAndAnUnderlinePerLineAndOneEventPerClick) {
  // Six glyphs a line.
  auto t = Make("abcd<a href=x>efgh</a>", {60, 100});
  const auto& l = t->links()[0];
  ASSERT_EQ(l.Boxes.size(), 2u);
  ExpectBox(l.Boxes[0], -30 + 40, 26, 20, 24);
  ExpectBox(l.Boxes[1], -30, 2, 20, 24);
  EXPECT_EQ(t->Vertices().size(), 8u * 4 + 2 * 4);
  ClickLocal(t, {15, 30});
  ClickLocal(t, {-25, 10});
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_EQ(clicks[0], std::make_pair(std::string("x"), std::string("efgh")));
  EXPECT_EQ(clicks[1], clicks[0]);

  // A link starting a line also gets a zero-size box there (a 16-unit stub).
  auto start = Make("abcdef<a href=y>gh</a>", {60, 100});
  const auto& s = start->links()[0];
  ASSERT_EQ(s.Boxes.size(), 2u);
  ExpectBox(s.Boxes[0], -30, 26, 0, 0);
  ExpectBox(s.Boxes[1], -30, 2, 20, 24);
  const auto& v = start->Vertices();
  ASSERT_EQ(v.size(), 8u * 4 + 2 * 4);
  EXPECT_FLOAT_EQ(v[32].position.x, -38);
  EXPECT_FLOAT_EQ(v[33].position.x, -22);
  clicks.clear();
  ClickLocal(start, {-30, 26});  // the zero-size box takes no click...
  ClickLocal(start, {-30, 10});  // ...its second box does
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].first, "y");
}

TEST_F(TextHyperlinkTest, ClicksHitBoxesWithHalfOpenEdgesAndNeverTheUnderline) {
  auto t = Make("Go <a href=shop>Shop</a>");
  struct Case {
    Vector2 local;
    bool hit;
  } cases[] = {
      {{-70, 26}, true},    // min corner
      {{-30.01f, 49.9f}, true},
      {{-30, 30}, false},   // max x edge
      {{-50, 50}, false},   // max y edge
      {{-50, 24}, false},   // on the underline
      {{-90, 30}, false},   // plain text
  };
  for (const auto& c : cases) {
    clicks.clear();
    ClickLocal(t, c.local);
    EXPECT_EQ(clicks.size(), c.hit ? 1u : 0u) << c.local.x << "," << c.local.y;
  }

  // Through the event system: a pointer click over the link.
  clicks.clear();
  events->Click({540 - 60, 960 + 30});
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].first, "shop");

}

TEST_F(TextHyperlinkTest, OnACameraCanvasTheClickIsProjectedThroughThePressCamera) {
  // An orthographic camera showing 10 world units over 1080 pixels; the
  // text is scaled to 1/100, so a local unit is 1.08 pixels.
  ScopedDeviceProfile screen{DeviceProfile{}};  // 1920 x 1080
  auto camObject = GameObject::Create("UICamera");
  camObject->transform()->SetPosition({0, 0, -10});
  auto cam = camObject->AddComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 5;
  auto canvasGo = GameObject::CreateWithRectTransform("CameraCanvas");
  auto c = canvasGo->AddComponent<Canvas>();
  c->SetRenderMode(RenderMode::ScreenSpaceCamera);
  c->SetWorldCamera(cam);
  auto go = GameObject::CreateWithRectTransform("Link", canvasGo->transform());
  Rect(go)->SetSizeDelta({200, 100});
  go->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
  auto t = go->AddComponent<TextHyperlink>();
  t->SetFontSize(20);
  t->SetText("Go <a href=shop>Shop</a>");
  t->RebuildImmediate();
  t->onClickLink()->AddListener([this](std::string link, std::string text) { clicks.emplace_back(link, text); });
  EXPECT_EQ(t->RootCanvas(), c);

  PointerEventData e;
  e.pressEventCamera = cam;
  e.position = {960 - 50 * 1.08f, 540 + 38 * 1.08f};  // local (-50, 38): inside the box
  t->OnPointerClick(e);
  e.position = {960 - 80 * 1.08f, 540 + 38 * 1.08f};  // local (-80, 38): plain text
  t->OnPointerClick(e);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0], std::make_pair(std::string("shop"), std::string("Shop")));
}

TEST_F(TextHyperlinkTest, BadMarkupGivesTheScannersResultNeverACrash) {
  struct Case {
    const char* text;
    std::vector<std::pair<std::string, std::string>> links;  // (target, text)
  } cases[] = {
      {"<a href=x>never closed", {}},
      {"<a href=>empty</a>", {}},
      {"<a href=a b>space</a>", {}},
      {"<a href=a\nb>lf</a>", {}},
      {"<a href=x>two\nlines</a>", {{"x", "twolines"}}},
      {"<a href=x><a href=y>in</a></a>", {{"x", "<ahref=y>in"}}},
      {"<a href=<a href=y>t</a>", {{"y", "t"}}},  // an opening inside a failed value
      {"<a href=x>a</a><a href=y>b", {{"x", "a"}}},
      {"<A HREF=x>upper</A>", {}},
      {"<a href=x><color=#f00>open colour</a>", {{"x", "<color=#f00>opencolour"}}},
      {"<a href=x>", {}},
      {"<a href=", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto t = Make(c.text);
    std::vector<std::pair<std::string, std::string>> got;
    for (const auto& l : t->links()) got.emplace_back(l.Link, l.Text);
    EXPECT_EQ(got, c.links);
  }
}

TEST_F(TextHyperlinkTest, AMegabyteOfChatTextScansInOnePass) {
  std::string chat;
  int expected = 0;
  while (chat.size() < (1u << 20)) {
    chat += "player says hi <a href=user:42>Bob</a> and ";
    ++expected;
    chat += "<color=<color=<a href=x y <a href= ";  // openings that never match
  }
  auto links = TextHyperlink::ScanLinks(chat);
  EXPECT_EQ(static_cast<int>(links.size()), expected);
  // Unclosed openings over the whole megabyte, and one long value.
  std::string open;
  while (open.size() < (1u << 20)) open += "<color=<a href=";
  EXPECT_TRUE(TextHyperlink::ScanLinks(open).empty());
  EXPECT_FALSE(TextHyperlink::ScanColor(open));
  std::string longValue = "<a href=" + std::string(1u << 20, 'v');
  EXPECT_TRUE(TextHyperlink::ScanLinks(longValue).empty());

  auto t = Make(chat.substr(0, 1u << 16), {4000, 100000});
  EXPECT_GT(t->links().size(), 100u);
  for (const auto& l : t->links()) ASSERT_EQ(l.Text, "Bob");
}

TEST_F(TextHyperlinkTest, NoGlyphsMeansNoBoxesAndNoUnderlines) {
  auto t = Make("<a href=x>abc</a>");
  t->SetFontSize(0);
  t->RebuildImmediate();
  ASSERT_EQ(t->links().size(), 1u);
  EXPECT_TRUE(t->links()[0].Boxes.empty());
  EXPECT_TRUE(t->Vertices().empty());
}

TEST_F(TextHyperlinkTest, TemplatesNameTheComponent) {
  const ComponentType* type = ComponentRegistry::Instance().Find("Hyperlink.TextHyperlink");
  ASSERT_NE(type, nullptr);
  EXPECT_TRUE(type->create);
  EXPECT_NE(ComponentRegistry::Instance().FindField(TextHyperlink::StaticType(), "m_Text"), nullptr);
}
