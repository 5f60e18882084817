// Links in rich texts over a real runtime: an overlay canvas with an event
// system, a UI-mode renderer laid out each frame, hit boxes clicked through
// the event system (UI) or sent the mouse messages (world).
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/DeviceProfile.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/lua/LuaBind.h"
#include "platform/ui/RichMeshText.h"
#include "platform/ui/UiFixture.h"
#include "richtext/LinkCollider2D.h"
#include "richtext/LinkUIComponent.h"
#include "richtext/RichTextLinkController.h"
#include "support/LuaText.h"
#include "support/TempFolder.h"
#include "uikit/NoDrawGraphic.h"

using platform::GameObject;
using platform::LogType;
using platform::RichMeshCustomEvent;
using platform::RichMeshText;
using platform::Vector2;
using platform::Vector3;
using namespace RichText::Links;

namespace {

using Fields = std::vector<std::string>;

void ExpectNear(Vector2 got, Vector2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
}

// Font size 20: characters 10 wide, lines 24 high; line n spans y from
// -24 (n + 1) to -24 n in the renderer's space.
class RichTextLinkControllerTest : public uitest::UiFixture {
 protected:
  RichTextLinkControllerTest() {
    textObject = Place("Chat", {540, 960}, {400, 100});
    text = textObject->AddComponent<RichMeshText>();
    text->SetFontSize(20);
    links = textObject->AddComponent<RichTextLinkController>();
    links->onClick->AddListener([this](const LinkArgs& f) { clicks.push_back(f); });
  }

  // Sets the text and runs a frame (the renderer lays out at late update).
  void Show(const std::string& s) {
    text->SetText(s);
    runtime.Tick(1.0f / 60);
  }
  std::shared_ptr<LinkObject> Box(size_t i) const {
    return i < links->LinkObjects().size() ? links->LinkObjects()[i] : nullptr;
  }
  // The screen point of a point in the renderer's space.
  Vector2 Screen(Vector2 local) const {
    Vector3 w = textObject->transform()->TransformPoint({local.x, local.y, 0});
    return {w.x, w.y};
  }
  static Vector2 Min(const LinkObject& b) { return {b.Bounds.min().x, b.Bounds.min().y}; }
  static Vector2 Max(const LinkObject& b) { return {b.Bounds.max().x, b.Bounds.max().y}; }

  std::shared_ptr<GameObject> textObject;
  std::shared_ptr<RichMeshText> text;
  std::shared_ptr<RichTextLinkController> links;
  std::vector<Fields> clicks;
};

TEST_F(RichTextLinkControllerTest, OneLinkGivesOneNamedBoxAndAClickRaisesItsFields) {
  Show("<link=buff,1,2>ab</link>");
  EXPECT_EQ(text->parsedText(), "<e2=link,buff,1,2><c=blue>ab</e2><clear>");
  ASSERT_EQ(links->LinkObjects().size(), 1u);
  auto box = Box(0);
  // The rewritten opening is 18 characters and the style tag 8, so a has index 26. The name keeps
  // the first character's index, while CharacterIndex moves on to the last one, 27.
  EXPECT_EQ(box->gameObject()->Name(), "Link for tag 'buff' at index 26 with character a");
  EXPECT_EQ(box->transform()->parent(), textObject->transform());
  // The event value is link,buff,1,2. Its first field is the tag word and is dropped, so Args
  // begins with the label.
  EXPECT_EQ(box->Args, (Fields{"buff", "1", "2"}));
  EXPECT_EQ(links->linkInfos[0]->Args, (Fields{"buff", "1", "2"}));
  EXPECT_EQ(box->CharacterIndex, 27);  // "b"
  EXPECT_EQ(box->LinkIndex, 0);
  ASSERT_NE(box->gameObject()->GetComponent<Oskrel::NoDrawGraphic>(), nullptr);
  // a covers x 0 to 10 and b 10 to 20; one box takes in both and reaches 0.1 further on the left
  // and right.
  ExpectNear(Min(*box), {-0.1f, -24});
  ExpectNear(Max(*box), {20.1f, 0});

  // The label's event, then the controller's, then the code-level one.
  std::vector<std::string> order;
  links->linkInfos[0]->onClick->AddListener([&](const LinkArgs&) { order.push_back("label"); });
  links->onClick->AddListener([&](const LinkArgs&) { order.push_back("controller"); });
  box->OnClickEvent.Add([&](LinkArgs f) { order.push_back("code:" + f[0]); });
  events->Click(Screen({15, -12}));
  EXPECT_EQ(clicks, (std::vector<Fields>{{"buff", "1", "2"}}));
  EXPECT_EQ(order, (std::vector<std::string>{"label", "controller", "code:buff"}));

  // Enter and exit through the pointer.
  int enters = 0, exits = 0;
  links->onEnter->AddListener([&] { ++enters; });
  links->onExit->AddListener([&] { ++exits; });
  // The click left the pointer over the box before these listeners were added. The first move away
  // is exit 1, the move back on is enter 1, and the last move away is exit 2.
  events->PointerMove(Screen({300, 300}));
  events->PointerMove(Screen({5, -5}));
  events->PointerMove(Screen({300, 300}));
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(exits, 2);  // the click's hover ended too
}

TEST_F(RichTextLinkControllerTest, BoxesCoverPaddedCharactersAndSitAtTheAnchorOffset) {
  links->padding = {2, 3};
  text->SetAnchorOffset({5, 6, 0});
  Show("xy<link=buff,9>abc</link>");  // "a" starts at x 20 on line 0
  ASSERT_EQ(links->LinkObjects().size(), 1u);
  auto box = std::dynamic_pointer_cast<LinkUIComponent>(Box(0));
  ASSERT_NE(box, nullptr);
  // abc covers x 20 to 50 and y -24 to 0. Padding of 2 and 3 on both sides gives 18 to 52 and -27
  // to 3; the anchor offset isn't in the bounds.
  EXPECT_EQ(Min(*box), Vector2(18, -27));
  EXPECT_EQ(Max(*box), Vector2(52, 3));
  // The object sits at the centre of the bounds, (35, -12), plus the anchor offset, hence (40,
  // -6).
  EXPECT_EQ(box->transform()->localPosition(), Vector3(35 + 5, -12 + 6, 0));
  EXPECT_EQ(box->rectTransform()->sizeDelta(), Vector2(34, 30));
  EXPECT_EQ(box->transform()->localScale(), Vector3(1));
}

TEST_F(RichTextLinkControllerTest, WrappedAndRepeatedLinksKeepTheirOwnFields) {
  links->linkInfos.push_back(std::make_shared<LinkInfo>("item"));
  // A link over a line feed, then two of one label, then one of another.
  Show("<link=buff,7>ab\ncd</link> <link=buff,8>e</link><link=item,3>f</link>");
  // A box doesn't span lines: the link over the line feed gives two, both with the same fields,
  // and e and f add one each.
  ASSERT_EQ(links->LinkObjects().size(), 4u);
  EXPECT_EQ(Box(0)->Args, (Fields{"buff", "7"}));
  EXPECT_EQ(Box(1)->Args, (Fields{"buff", "7"}));
  EXPECT_EQ(Min(*Box(1)).y, -48);  // the second line
  EXPECT_EQ(Box(2)->Args, (Fields{"buff", "8"}));
  EXPECT_EQ(Box(3)->Args, (Fields{"item", "3"}));
  EXPECT_EQ(Box(3)->LinkIndex, 1);
  // The label's Args are shared by its links and overwritten as boxes are made, so to tell two
  // links of one label apart, read the box's Args.
  EXPECT_EQ(links->linkInfos[0]->Args, (Fields{"buff", "8"}));  // the last box of the label

  events->Click(Screen({5, -40}));   // "c"
  events->Click(Screen({35, -40}));  // "e" after "cd "
  events->Click(Screen({45, -40}));  // "f"
  EXPECT_EQ(clicks, (std::vector<Fields>{{"buff", "7"}, {"buff", "8"}, {"item", "3"}}));
}

TEST_F(RichTextLinkControllerTest, FieldsArriveAsWrittenAndOnlyAuthoredLabelsMakeBoxes) {
  platform::LogCapture logs;
  Show("<link=buff,../../etc,os.exit(1),,>x</link><link=gold,1>abc</link><e2=other,1>q</e2>");
  ASSERT_EQ(links->LinkObjects().size(), 1u);
  // Fields are plain text split at commas, with nothing in them interpreted. The two commas at the
  // end give two empty fields.
  EXPECT_EQ(Box(0)->Args, (Fields{"buff", "../../etc", "os.exit(1)", "", ""}));
  EXPECT_EQ(logs.Count(LogType::Log), 3u);  // one per character of the unknown label
  EXPECT_TRUE(logs.Contains(LogType::Log, "No link with tag 'gold' found!"));
  EXPECT_EQ(logs.Count(LogType::Error), 0u);  // another custom event is not ours
  events->Click(Screen({5, -12}));
  EXPECT_EQ(clicks, (std::vector<Fields>{{"buff", "../../etc", "os.exit(1)", "", ""}}));
}

TEST_F(RichTextLinkControllerTest, LinesOutsideTheLayoutAreRefused) {
  Show("plain");
  for (int line : {-1, 1, 1000}) {
    platform::LogCapture logs;
    RichMeshCustomEvent e{"link,buff,1", 0, -24, line, 4, "a", 10};
    // Called directly, since the layout wouldn't produce such a line. The text has one line, so 0
    // is the single valid index: -1, 1 and 1000 each log an error and make no box.
    links->GenerateLink(e.value, e);
    EXPECT_TRUE(links->LinkObjects().empty()) << line;
    EXPECT_TRUE(logs.Contains(LogType::Error, "info.line >= target.lineHeights.Count!")) << line;
  }
  RichMeshCustomEvent ok{"link,buff,1", 0, -24, 0, 4, "a", 10};
  links->GenerateLink(ok.value, ok);
  EXPECT_EQ(links->LinkObjects().size(), 1u);
}

TEST_F(RichTextLinkControllerTest, ARebuildDropsTheOldBoxesAndTheyTakeNoMoreEvents) {
  Show("<link=buff,1>ab</link>");
  auto old = Box(0);
  ASSERT_NE(old, nullptr);
  auto oldObject = old->gameObject();
  int codeClicks = 0;
  old->OnClickEvent.Add([&](LinkArgs) { ++codeClicks; });

  // Inside one frame: the rebuild drops the box, its object lives on
  // until the frame ends, and a pointer event on it does nothing.
  text->SetText("no links now");
  // Lays the text out at once, without a frame, so that the dropped box's object is still there
  // for the events that follow.
  text->Rebuild();
  EXPECT_TRUE(links->LinkObjects().empty());
  EXPECT_EQ(links->CurrentLinkObject(), nullptr);
  EXPECT_FALSE(platform::IsNull(oldObject));
  events->Click(Screen({5, -12}));
  // Calling the box directly goes past the event system: the box must itself refuse once dropped,
  // or handlers would get the fields of a text no longer shown.
  old->OnClick();
  old->OnEnter();
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(codeClicks, 0);

  runtime.Tick(1.0f / 60);
  EXPECT_TRUE(platform::IsNull(oldObject));
  Show("<link=buff,2>ab</link>");
  ASSERT_EQ(links->LinkObjects().size(), 1u);
  EXPECT_EQ(textObject->transform()->childCount(), 1);
  events->Click(Screen({5, -12}));
  EXPECT_EQ(clicks, (std::vector<Fields>{{"buff", "2"}}));
}

TEST_F(RichTextLinkControllerTest, DisablingUnhooksAndKeepsTheBoxesUntilARebuildSeenWhileEnabled) {
  Show("<link=buff,1>ab</link>");
  auto old = Box(0)->gameObject();
  EXPECT_EQ(text->HookCount(), 3u);
  links->SetEnabled(false);
  EXPECT_EQ(text->HookCount(), 0u);
  // With no hook in place the controller isn't told of this layout, so the tag stays unrewritten
  // and the box of the former text remains.
  Show("<link=buff,2>cd</link>");
  EXPECT_EQ(text->parsedText(), "<link=buff,2>cd</link>");  // no rewrite while disabled
  EXPECT_FALSE(platform::IsNull(old));
  EXPECT_EQ(links->LinkObjects().size(), 1u);

  links->SetEnabled(true);
  Show("<link=buff,3>ef</link>");
  EXPECT_TRUE(platform::IsNull(old));
  ASSERT_EQ(links->LinkObjects().size(), 1u);
  EXPECT_EQ(Box(0)->Args, (Fields{"buff", "3"}));
}

TEST_F(RichTextLinkControllerTest, OutsidePlayOnlyTheRewriteRuns) {
  platform::DeviceProfile profile;
  profile.isPlaying = false;
  platform::ScopedDeviceProfile scoped(profile);
  auto go = Place("Editor", {540, 500}, {400, 100});
  auto t = go->AddComponent<RichMeshText>();
  auto c = go->AddComponent<RichTextLinkController>();
  // The rewrite is the single hook outside play, so links turn into custom events but no boxes are
  // made of them.
  EXPECT_EQ(t->HookCount(), 1u);
  t->SetText("<link=buff,1>ab</link>");
  t->Rebuild();
  EXPECT_EQ(t->parsedText(), "<e2=link,buff,1><c=blue>ab</e2><clear>");
  EXPECT_TRUE(c->LinkObjects().empty());
  EXPECT_TRUE(platform::ComponentRegistry::Instance().Ensure<RichTextLinkController>().runInEditor);
}

TEST_F(RichTextLinkControllerTest, AnotherTagWordAndAnEmptyStyle) {
  // Both are read when the text is next rewritten, so they must be set before Show. The tag word
  // also names the event, url here, and the controller still takes that event for its own.
  links->linkTag = "url";
  links->tagStyle = "";
  Show("<link=buff,1>a</link><url=buff,2>b</url>");
  EXPECT_EQ(text->parsedText(), "<link=buff,1>a</link><e2=url,buff,2>b</e2>");
  ASSERT_EQ(links->LinkObjects().size(), 1u);
  EXPECT_EQ(Box(0)->Args, (Fields{"buff", "2"}));
}

TEST_F(RichTextLinkControllerTest, WorldModeMakesColliderBoxesThatTakeMouseMessages) {
  // The mode at the time of the layout decides the box type: colliders here, a UI component
  // otherwise.
  text->SetUIMode(false);
  Show("<link=buff,5>ab</link>");
  ASSERT_EQ(links->LinkObjects().size(), 1u);
  auto box = std::dynamic_pointer_cast<LinkCollider2D>(Box(0));
  ASSERT_NE(box, nullptr);
  auto collider = box->boxCollider2D();
  ASSERT_NE(collider, nullptr);
  auto at = box->transform()->localPosition();
  // Unlike a UI box, which sits at its centre, this one sits at its lower left corner. The
  // collider's offset is therefore half its size: 20.2 / 2 = 10.1 and 24 / 2 = 12.
  ExpectNear({at.x, at.y}, {-0.1f, -24});
  EXPECT_EQ(at.z, 0);
  ExpectNear(collider->size, {20.2f, 24});
  ExpectNear(collider->offset, {10.1f, 12});
  int enters = 0;
  links->onEnter->AddListener([&] { ++enters; });
  EXPECT_TRUE(box->gameObject()->SendMessage("OnMouseEnter"));
  EXPECT_TRUE(box->gameObject()->SendMessage("OnMouseDown"));
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(clicks, (std::vector<Fields>{{"buff", "5"}}));
}

TEST_F(RichTextLinkControllerTest, WorldBoxesAreClickedThroughTheMainCamera) {
  auto camObject = GameObject::Create("Main Camera");
  camObject->SetTag(platform::Camera::kMainCameraTag);
  camObject->transform()->SetPosition({0, 0, -10});
  auto cam = camObject->AddComponent<platform::Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 50;
  auto sign = GameObject::Create("Sign");
  sign->transform()->SetPosition({-20, 10, 0});
  auto world = sign->AddComponent<RichMeshText>();
  world->SetUIMode(false);
  world->SetFontSize(20);
  auto c = sign->AddComponent<RichTextLinkController>();
  std::vector<Fields> got;
  c->onClick->AddListener([&](const LinkArgs& f) { got.push_back(f); });
  world->SetText("go <link=buff,quest,12>here</link>");
  runtime.Tick(1.0f / 60);
  ASSERT_EQ(c->LinkObjects().size(), 1u);
  // A world text needs the camera: renderer space to world by the sign's transform, then world to
  // screen by the projection. The fixture's Screen stops after the first step.
  auto screenOf = [&](Vector2 local) {
    Vector3 w = sign->transform()->TransformPoint({local.x, local.y, 0});
    Vector3 p = cam->WorldToScreenPoint(w);
    return Vector2{p.x, p.y};
  };
  platform::Input::PointerDown(screenOf({5, -12}));  // "g": no link
  platform::Input::PointerUp(screenOf({5, -12}));
  runtime.Tick(1.0f / 60);
  EXPECT_TRUE(got.empty());
  // The line is go, a space and here; x 55 falls in the sixth character, 50 to 60. The press is
  // enough for a click, without a release.
  platform::Input::PointerDown(screenOf({55, -12}));  // "r" of "here"
  runtime.Tick(1.0f / 60);
  EXPECT_EQ(got, (std::vector<Fields>{{"buff", "quest", "12"}}));
}

TEST_F(RichTextLinkControllerTest, TheConvenienceFormsUseTheLabelsEventsOnce) {
  auto info = std::make_shared<LinkInfo>("buff");
  info->Args = {"buff", "4"};
  int labelClicks = 0, enters = 0;
  info->onClick->AddListener([&](const LinkArgs&) { ++labelClicks; });
  info->onEnter->AddListener([&] { ++enters; });
  auto box = GameObject::CreateWithRectTransform("box")->AddComponent<LinkUIComponent>();
  box->Initialize(CharInfo(0, 0, 10, 24, 0, 0, 3), links, "by hand", info);
  // The info's events become the box's own onClick and onEnter. Were they stored as the link's
  // events too, one click would call the listener twice.
  EXPECT_EQ(box->onClickLink, nullptr);  // the same event objects are not kept twice
  EXPECT_EQ(box->onClick, info->onClick);
  box->OnClick();
  box->OnEnter();
  EXPECT_EQ(labelClicks, 1);
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(box->gameObject()->Name(), "by hand");
  EXPECT_EQ(box->CharacterIndex, 3);
}

TEST(CharInfoTest, BoundsFromCorners) {
  // Arguments are left, bottom, right and top, then line, link index and character index. The
  // centre is ((2 + 12) / 2, (-30 - 6) / 2) = (7, -18), and the extents are half of 10 and 24.
  CharInfo c(2, -30, 12, -6, 1, 2, 17);
  EXPECT_EQ(c.Bounds.center, Vector3(7, -18, 0));
  EXPECT_EQ(c.Bounds.extents, Vector3(5, 12, 0));
  EXPECT_EQ(c.Line, 1);
  EXPECT_EQ(c.LinkIndex(), 2);
  EXPECT_EQ(c.CharIndex(), 17);
}

class RichTextLinkLabelsTest : public uitest::UiFixture {
 protected:
  // Root and loaded assets are static state. Without this the label asset could still be found by
  // controllers made in later tests, which count on the default label alone.
  void TearDown() override {
    platform::Resources::UnloadAll();
    platform::Resources::SetRoot({});
  }
  platform::testing::TempFolder dir;
};

TEST_F(RichTextLinkLabelsTest, TheBuiltInLabelListIsAddedOnceEach) {
  auto go = Place("none", {540, 960}, {100, 100});
  go->AddComponent<RichMeshText>();
  EXPECT_EQ(go->AddComponent<RichTextLinkController>()->linkInfos.size(), 1u);  // no asset: the default

  platform::Resources::SetRoot(dir.path());
  // The unnamed stream closes at the end of this statement, so the file is complete before the
  // second controller is added and reads it.
  std::ofstream(dir / "RichTextLinkInfoData.json")
      << R"({"$type":"RichText.Links.RichTextLinkInfoData","linkLabels":["item","buff","item","hero"]})";
  auto go2 = Place("some", {540, 960}, {100, 100});
  go2->AddComponent<RichMeshText>();
  auto c = go2->AddComponent<RichTextLinkController>();
  std::vector<std::string> labels;
  for (const auto& i : c->linkInfos) labels.push_back(i->label);
  // The default buff stays first, the asset's labels follow in order, and a label already there is
  // skipped: item is added once and buff not again.
  EXPECT_EQ(labels, (std::vector<std::string>{"buff", "item", "hero"}));
}

TEST_F(RichTextLinkControllerTest, ScriptsReceiveTheFieldsAsTextsAndReadTheBoxes) {
  platform::lua::LuaEnv env;
  env.SetGlobal("links", links);
  env.DoString(R"(
    got = ""
    links.onClick:AddListener(function(fields) got = table.concat(fields, ",") end))");
  Show("<link=buff,1,2>ab</link>");
  events->Click(Screen({5, -12}));
  EXPECT_EQ(quortest::FirstText(env, "return got"), "buff,1,2");
  // Script lists count from 1, so linkInfos[1] is the first entry. PreparseTags gives the same
  // rewrite as the layout, with the controller's own tag and style.
  EXPECT_EQ(quortest::FirstText(env, R"(
    local c = links
    return c.linkTag .. " " .. c.tagStyle .. " " .. c.linkInfos[1].label .. " " .. c:PreparseTags("<link=a,b>x</link>"))"),
            "link <c=blue> buff <e2=link,a,b><c=blue>x</e2><clear>");
  env.SetGlobal("box", Box(0));
  // The box's bounds reach x 20.1 and y 0; taking in the point (30, 5, 0) moves their maximum to
  // 30 and 5.
  EXPECT_EQ(quortest::FirstText(env, R"(
    local b = box.Bounds
    b:Encapsulate(CS.Engine.Vector3(30, 5, 0))
    return table.concat(box.Args, ",") .. " " .. box.CharacterIndex .. " " .. b.max.x .. " " .. b.max.y ..
        " " .. tostring(box.Parent == links))"),
            "buff,1,2 27 30.0 5.0 true");
}

}  // namespace
