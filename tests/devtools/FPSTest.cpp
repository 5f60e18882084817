// The frame-rate sampler over fixed frame times, read by a script.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ScriptFixture.h"
#include "devtools/FPS.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

using Quor::Utils::FPS;

namespace {

class FPSTest : public scripttest::ScriptFixture {
 protected:
  ~FPSTest() override {
    platform::Time::SetTimeScale(1);
    if (auto f = FPS::Peek()) platform::DestroyImmediate(f->gameObject());
  }
  std::string Figures() { return Eval("local f = CS.Quor.Utils.FPS.Inst return string.format('%g %g %g', f.minimum, f.maximum, f.avg)"); }
};

TEST_F(FPSTest, SamplesEveryHalfSecondOfGameTime) {
  struct Row {
    const char* name;
    float dt;          // unscaled frame time
    float timeScale;
    int frames;
    const char* figures;  // minimum maximum avg, as the script reads them
  };
  const Row rows[] = {
      // 20 fps is below half the start average: the minimum ignores it.
      {"steady 20 fps", 1.0f / 20, 1, 13, "60 20 35"},
      {"steady 32 fps", 1.0f / 32, 1, 20, "32 32 41"},
      // Half speed: half the game time per frame over the same unscaled time.
      {"32 fps at half speed", 1.0f / 32, 0.5f, 40, "32 32 41"},
      {"time scale 0 freezes", 1.0f / 32, 0, 40, "60 0 50"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    platform::Time::SetTimeScale(r.timeScale);
    FPS::Inst();
    Frames(r.frames, r.dt);
    EXPECT_EQ(Figures(), r.figures);
    platform::DestroyImmediate(FPS::Inst()->gameObject());
    platform::Time::SetTimeScale(1);
  }
}

TEST_F(FPSTest, ScriptsWriteFiguresAndClearKeepsTheGatheredSample) {
  auto fps = FPS::Inst();
  Frames(3, 1.0f / 32);  // start, then a sample half gathered
  ASSERT_GT(fps->frames, 0);
  const int frames = fps->frames;
  const float accum = fps->accum;
  Eval("local f = CS.Quor.Utils.FPS.Inst f.avg = 10 f.minimum = 1 f:Clear()");
  EXPECT_EQ(Figures(), "60 0 50");
  EXPECT_EQ(fps->frames, frames);
  EXPECT_EQ(fps->accum, accum);
  Eval("CS.Quor.Utils.FPS.Inst.maximum = 99");
  EXPECT_EQ(fps->maximum, 99);
}

TEST(FPSSample, RoundingAndStrictBounds) {
  struct Row {
    const char* name;
    float avg, minimum, maximum, rate;
    float wantMin, wantMax, wantAvg;
  };
  const Row rows[] = {
      {"steady 30", 50, 60, 0, 30, 30, 30, 40},
      {"29.5 rounds up", 50, 60, 0, 29.5f, 30, 30, 39.75f},
      {"29.4 rounds down", 50, 60, 0, 29.4f, 29, 29, 39.7f},
      {"exactly half the average is refused", 50, 60, 0, 25, 60, 25, 37.5f},
      {"exactly one and a half times is refused", 50, 60, 0, 75, 60, 0, 62.5f},
      {"below the minimum, rounded to it", 50, 30, 0, 29.9f, 30, 30, 39.95f},
      {"bounds use the old average", 20, 60, 0, 29, 29, 29, 24.5f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto p = std::make_shared<FPS>();
    FPS& f = *p;
    f.avg = r.avg;
    f.minimum = r.minimum;
    f.maximum = r.maximum;
    f.accum = r.rate * 4;
    f.frames = 4;
    f.Sample();
    EXPECT_FLOAT_EQ(f.minimum, r.wantMin);
    EXPECT_FLOAT_EQ(f.maximum, r.wantMax);
    EXPECT_FLOAT_EQ(f.avg, r.wantAvg);
    EXPECT_EQ(f.frames, 0);
    EXPECT_EQ(f.accum, 0);
  }
  auto idle = std::make_shared<FPS>();
  idle->Sample();  // nothing gathered: nothing changes
  EXPECT_EQ(idle->avg, 50);
}

}  // namespace
