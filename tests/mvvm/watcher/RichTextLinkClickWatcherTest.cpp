// A rich-text link click reaches Callback as the link's fields joined by ",".
#include <gtest/gtest.h>

#include "ActionWatcherFixture.h"
#include "mvvm/watcher/RichTextLinkClickWatcher.h"
#include "platform/ui/RichMeshText.h"
#include "richtext/RichTextLinkController.h"

namespace {

using Oskrel::MVVM::Watcher::RichTextLinkClickWatcher;
using platform::Vector2;
using platform::Vector3;

class RichTextLinkClickWatcherTest : public actiontest::ActionWatcherFixture {};

// Font size 20: characters 10 wide, lines 24 high, the first line from y -24 to 0.
TEST_F(RichTextLinkClickWatcherTest, AClickedLinkGivesItsFieldsJoined) {
  auto go = Place("Chat", {540, 960}, {400, 100}, false);
  auto text = go->AddComponent<platform::RichMeshText>();
  text->SetFontSize(20);
  auto links = go->AddComponent<RichText::Links::RichTextLinkController>();
  Global("w", AddWatcher<RichTextLinkClickWatcher>(go, links));
  Run("w.Callback = note");
  text->SetText("<link=buff,1,2>ab</link> <link=buff>c</link>");
  rt.Tick(1.0f / 60);
  auto screen = [&](Vector2 local) {
    Vector3 p = go->transform()->TransformPoint({local.x, local.y, 0});
    return Vector2{p.x, p.y};
  };
  events->Click(screen({15, -12}));  // "b"
  events->Click(screen({35, -12}));  // "c": a link of one field
  events->Click(screen({25, -12}));  // the space: no link
  EXPECT_EQ(Got(), "buff,1,2;buff");
  EXPECT_EQ(log.Count(platform::LogType::Error), 0u);
}

}  // namespace
