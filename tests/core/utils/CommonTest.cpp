/*
 * Checks the timestamp, version and relative path helpers of Common, with the wall clock pinned so
 * that timestamps do not depend on real time.
 */
#include "core/utils/Common.h"

#include <gtest/gtest.h>

#include "platform/WallClock.h"

namespace {

using Quor::Utils::Common;
using namespace std::chrono;

class CommonTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::WallClock::SetSource({}); }
  static void At(nanoseconds sinceEpoch) {
    platform::WallClock::SetFixed(platform::WallClock::TimePoint(sinceEpoch));
  }
};

// Halves go to the even second, so 1500 ms and 2500 ms both give 2.
TEST_F(CommonTest, TimestampRoundsToNearestTiesToEven) {
  struct Case {
    nanoseconds at;
    std::int64_t want;
  } cases[] = {
      {milliseconds(500), 0},
      {milliseconds(1500), 2},
      {milliseconds(2500), 2},
      {nanoseconds(1'499'999'999), 1},
      {nanoseconds(1'500'000'001), 2},
      {seconds(1'767'225'600), 1'767'225'600},
      {milliseconds(-500), 0},
      {milliseconds(-1500), -2},
  };
  for (const auto& c : cases) {
    At(c.at);
    EXPECT_EQ(Common::GetTimestamp(), c.want) << c.at.count() << " ns";
  }
}

TEST_F(CommonTest, BaseVersionAndRelativePath) {
  EXPECT_EQ(Common::GetBaseVersion("1.2.3"), "1");
  EXPECT_EQ(Common::GetBaseVersion("12"), "12");
  // Only the text before the first dot is kept, so a leading dot leaves an empty string.
  EXPECT_EQ(Common::GetBaseVersion(".5"), "");
  EXPECT_EQ(Common::GetRelativePath("/data/game", "/data/game/Bundles/a.ab"), "Bundles/a.ab");
}

}  // namespace
