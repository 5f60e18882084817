#include <gtest/gtest.h>

#include <cmath>

#include "platform/Input.h"
#include "platform/Runtime.h"

using namespace platform;

namespace {
class InputTest : public ::testing::Test {
 protected:
  void TearDown() override { Input::Reset(); }
  void Frame() { runtime.Tick(0.02f); }
  static std::string Mouse() {
    std::string s;
    s += Input::GetMouseButtonDown(0) ? "D" : "-";
    s += Input::GetMouseButton(0) ? "H" : "-";
    s += Input::GetMouseButtonUp(0) ? "U" : "-";
    return s;
  }
  Runtime runtime;
};
}  // namespace

TEST_F(InputTest, PointerPressHoldAndReleaseLastOneFrameEach) {
  Input::PointerDown({10, 20});
  Frame();
  EXPECT_EQ(Mouse(), "DH-");
  EXPECT_EQ(Input::mousePosition(), Vector3(10, 20, 0));
  Input::PointerMove({15, 25});
  Frame();
  EXPECT_EQ(Mouse(), "-H-");
  EXPECT_EQ(Input::mousePosition(), Vector3(15, 25, 0));
  Input::PointerUp({15, 25});
  Frame();
  EXPECT_EQ(Mouse(), "--U");
  Frame();
  EXPECT_EQ(Mouse(), "---");
  // Pressed and released between two frames: both in one frame.
  Input::PointerDown({1, 1});
  Input::PointerUp({1, 1});
  Frame();
  EXPECT_EQ(Mouse(), "D-U");
  EXPECT_FALSE(Input::GetMouseButtonDown(1));
}

TEST_F(InputTest, TouchesGoThroughTheirPhasesAndDriveThePointer) {
  Input::TouchBegin(3, {100, 100});
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(Mouse(), "DH-");
  Input::TouchBegin(7, {300, 100});
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  Input::TouchMove(7, {320, 100});
  Frame();
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vector2(20, 0));
  Input::TouchMove(3, {110, 90});
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, -10));
  EXPECT_EQ(Input::mousePosition(), Vector3(110, 90, 0));
  Input::TouchEnd(3, {110, 90});
  Input::TouchCancel(7);
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
  EXPECT_EQ(Mouse(), "--U");
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Mouse(), "---");

  // Moving a finger that is not down is ignored; an index out of range gives
  // a default touch.
  Input::TouchMove(9, {1, 1});
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::GetTouch(5).fingerId, 0);
}

TEST_F(InputTest, ScriptedTouchesScrollKeysAndAcceleration) {
  Touch odd;
  odd.fingerId = 1;
  odd.phase = static_cast<TouchPhase>(42);
  Input::SetTouches({odd, odd, odd});
  Input::SetScrollWheel(std::nanf(""));
  Input::KeyDown(KeyCode::BackQuote);
  Input::SetAcceleration({0, 3.5f, 0});
  Frame();
  EXPECT_EQ(Input::touchCount(), 3);
  EXPECT_EQ(static_cast<int>(Input::GetTouch(2).phase), 42);
  EXPECT_TRUE(std::isnan(Input::GetAxis("Mouse ScrollWheel")));
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::BackQuote));
  EXPECT_TRUE(Input::GetKey(KeyCode::BackQuote));
  Input::SetTouches({});
  Frame();
  EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::BackQuote));
  EXPECT_TRUE(Input::GetKey(KeyCode::BackQuote));
  EXPECT_EQ(Input::acceleration(), Vector3(0, 3.5f, 0));
  Input::KeyUp(KeyCode::BackQuote);
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::BackQuote));
  EXPECT_FALSE(Input::GetKey(KeyCode::BackQuote));
}
