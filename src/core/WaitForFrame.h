#pragma once
// A wait of a number of frames, yielded from a routine as a nested routine.
// It resets itself when the wait is over, so one instance can be yielded
// again.

#include "platform/Routine.h"

namespace Oskrel {

class WaitForFrame : public platform::IRoutine {
 public:
  explicit WaitForFrame(int frameCount) : waitFrameCount_(frameCount) {}

  // Arms on the first step (frame counter + the count); false once the
  // counter has reached that frame.
  bool Step() override;
  // Always null.
  platform::YieldValue Current() const override { return std::monostate{}; }
  void Reset() override { stopFrameCount_ = -1; }

  int WaitFrameCount() const { return waitFrameCount_; }
  // -1 while idle.
  int StopFrameCount() const { return stopFrameCount_; }

 private:
  const int waitFrameCount_;
  int stopFrameCount_ = -1;
};

}  // namespace Oskrel
