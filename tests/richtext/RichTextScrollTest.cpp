// The marquee over a real runtime: texts queued, scrolled on the tween
// library's sequences, frame by frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Runtime.h"
#include "platform/Time.h"
#include "richtext/RichTextScroll.h"

using platform::GameObject;
using platform::RectTransform;
using platform::RichMeshText;

namespace {

constexpr float kFrame = 1.0f / 60;

class RichTextScrollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Time::SetTimeScale(1);
    maskObj = GameObject::CreateWithRectTransform("Mask");
    Rect(maskObj)->SetSizeDelta({400, 40});  // centred pivot: begins at x 200
    textObj = GameObject::CreateWithRectTransform("Text");
    textObj->transform()->SetParent(maskObj->transform(), false);
    text = textObj->AddComponent<RichMeshText>();
    text->SetFontSize(20);  // 10 units per character
    scroll = textObj->AddComponent<RichTextScroll>();
    scroll->Reset();
    scroll->onTweenStepComplete->AddListener([this] { log.push_back("step"); });
    scroll->onTweenComplete->AddListener([this] { log.push_back("done:" + text->text()); });
    scroll->onComplete->AddListener([this] { log.push_back("complete"); });
  }
  void TearDown() override { platform::Time::SetTimeScale(1); }

  static std::shared_ptr<RectTransform> Rect(const std::shared_ptr<GameObject>& go) {
    return std::dynamic_pointer_cast<RectTransform>(go->transform());
  }
  float X() const { return textObj->transform()->localPosition().x; }
  // Steps whole frames for `seconds` of frame time.
  void Run(float seconds) {
    for (int n = static_cast<int>(seconds / kFrame + 0.5f); n > 0; --n) runtime.Tick(kFrame);
  }
  static std::string Chars(int n, char c = 'a') { return std::string(static_cast<size_t>(n), c); }

  platform::Runtime runtime;
  std::shared_ptr<GameObject> maskObj, textObj;
  std::shared_ptr<RichMeshText> text;
  std::shared_ptr<RichTextScroll> scroll;
  std::vector<std::string> log;
};

TEST_F(RichTextScrollTest, ScrollsTheWorkedExampleThreeTimesThenCompletes) {
  scroll->SetText("<c=red>" + Chars(30) + "<clear>");  // tags take no width: 300
  // The first step ran within the call.
  EXPECT_TRUE(scroll->isScrolling());
  EXPECT_FLOAT_EQ(text->preferredWidth(), 300);
  EXPECT_FLOAT_EQ(X(), 200);
  Run(0.5f);
  EXPECT_NEAR(X(), 200, 1e-3);  // the pause
  Run(0.5f + 500.0f / 150 / 2);
  EXPECT_NEAR(X(), -150, 4);  // half way at 150 units per second of (w + beginX) / speed
  Run(500.0f / 150 / 2 - 0.1f);
  EXPECT_NEAR(X(), -500 + 21, 4);  // 210 units per second
  EXPECT_TRUE(log.empty());
  Run(0.2f);
  EXPECT_EQ(log, std::vector<std::string>{"step"});
  EXPECT_NEAR(X(), 200, 1e-3);  // the second pass begins where the first did
  Run(2 * (1 + 500.0f / 150));
  EXPECT_EQ(log, (std::vector<std::string>{"step", "step", "step", "done:<c=red>" + Chars(30) + "<clear>", "complete"}));
  EXPECT_FALSE(scroll->isScrolling());
  EXPECT_NEAR(X(), -500, 1e-3);
}

TEST_F(RichTextScrollTest, TextsWrittenInOneFrameScrollInOrderWithOneCompletion) {
  scroll->loop = 1;
  scroll->interval = 0.5f;
  scroll->speed = 1000;
  scroll->SetText("one");
  scroll->SetText("two");
  scroll->SetText("three");
  EXPECT_EQ(scroll->Text(), "one");  // the scrolling one, not the last written
  EXPECT_EQ(scroll->QueuedCount(), 2u);
  Run(5);
  EXPECT_EQ(log, (std::vector<std::string>{"step", "done:one", "step", "done:two", "step", "done:three", "complete"}));
}

TEST_F(RichTextScrollTest, UnscaledUnlessAskedOtherwise) {
  platform::Time::SetTimeScale(0);
  scroll->loop = 1;
  scroll->SetText(Chars(30));
  Run(1 + 500.0f / 150 + 0.1f);
  EXPECT_NEAR(X(), -500, 1e-3);
  EXPECT_EQ(log.back(), "complete");

  log.clear();
  scroll->ignoreTimeScale = false;
  scroll->SetText(Chars(30));
  Run(10);
  EXPECT_NEAR(X(), 200, 1e-3);  // game time stands still
  EXPECT_TRUE(log.empty());
  platform::Time::SetTimeScale(1);
  Run(1 + 500.0f / 150 + 0.1f);
  EXPECT_EQ(log.back(), "complete");
}

TEST_F(RichTextScrollTest, DisablingEmptiesTheQueueButTheSequencePlaysOn) {
  scroll->loop = 1;
  scroll->SetText(Chars(30));
  scroll->SetText("waiting");
  Run(1.5f);
  scroll->SetEnabled(false);
  EXPECT_EQ(scroll->QueuedCount(), 0u);
  Run(4);
  EXPECT_EQ(log, (std::vector<std::string>{"step", "done:" + Chars(30), "complete"}));
}

TEST_F(RichTextScrollTest, DeactivationMidScrollStopsItAndALaterTextStartsAfresh) {
  scroll->loop = 1;
  scroll->SetText(Chars(30));
  scroll->SetText("queued");
  Run(2);
  auto seq = scroll->CurrentSequence();
  ASSERT_NE(seq, nullptr);
  textObj->SetActive(false);
  EXPECT_FALSE(scroll->isScrolling());
  EXPECT_FALSE(seq->IsActive());  // killed, not completed
  EXPECT_FALSE(seq->IsComplete());
  {
    // Writing while inactive is refused by the engine: queued only.
    platform::LogCapture logs;
    scroll->SetText("while inactive");
    EXPECT_TRUE(logs.Contains(platform::LogType::Error, "inactive"));
    EXPECT_FALSE(scroll->isScrolling());
  }
  Run(6);
  EXPECT_TRUE(log.empty());
  textObj->SetActive(true);
  scroll->SetText("again");
  EXPECT_TRUE(scroll->isScrolling());
  Run(8);
  // The refused text stayed queued and goes first.
  EXPECT_EQ(log, (std::vector<std::string>{"step", "done:while inactive", "step", "done:again", "complete"}));
}

TEST_F(RichTextScrollTest, DestroyedComponentHearsNothingFromItsSequence) {
  scroll->loop = 2;
  scroll->SetText(Chars(30));
  Run(1.5f);
  platform::Destroy(scroll);
  Run(10);
  EXPECT_TRUE(log.empty());
}

}  // namespace
