#pragma once
// Frame-time sources that drive Runtime::Run. Tests usually call
// Runtime::Tick with exact deltas; ManualClock serves tests that also need
// real time to differ from game time. The executable uses the fixed-step or
// the real clock.

#include <chrono>

namespace platform {

struct FrameDelta {
  float dt = 0;       // unscaled frame delta (game time gains dt * timeScale)
  double realDt = 0;  // real seconds that passed
};

class IClock {
 public:
  virtual ~IClock() = default;
  virtual FrameDelta Next() = 0;
};

class ManualClock : public IClock {
 public:
  explicit ManualClock(float dt = 0, double realDt = -1) { Set(dt, realDt); }
  // realDt < 0 means "same as dt".
  void Set(float dt, double realDt = -1) {
    delta_.dt = dt;
    delta_.realDt = realDt < 0 ? dt : realDt;
  }
  FrameDelta Next() override { return delta_; }

 private:
  FrameDelta delta_;
};

// Every frame lasts exactly `step` seconds, whatever the wall clock says.
class FixedStepClock : public IClock {
 public:
  explicit FixedStepClock(float step) : step_(step) {}
  FrameDelta Next() override { return {step_, step_}; }

 private:
  float step_;
};

// Measures the steady clock between calls; the first call gives 0.
class RealClock : public IClock {
 public:
  FrameDelta Next() override;

 private:
  bool started_ = false;
  std::chrono::steady_clock::time_point last_{};
};

}  // namespace platform
