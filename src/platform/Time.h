#pragma once
// The engine's frame clocks. The runtime advances them once per frame; any
// code reads them at any time. Deterministic under a manual clock.

#include <vector>

namespace platform {

class Runtime;

class Time {
 public:
  // Game time, scaled. Inside a fixed step these read the fixed clock, as the
  // engine does.
  static float time();
  static float deltaTime();
  static float timeScale();
  // 0 is allowed and stops game time, game-time waits and fixed steps.
  static void SetTimeScale(float scale);
  static float unscaledTime();
  static float unscaledDeltaTime();
  static float fixedTime();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float step);
  static double realtimeSinceStartup();
  static int frameCount();
  static bool inFixedTimeStep();

  // Full precision values for schedulers (deadlines compare in double).
  static double timeAsDouble();
  static double unscaledTimeAsDouble();

  // Every time-scale write since the runtime was created, for tests.
  static const std::vector<float>& TimeScaleWrites();

 private:
  friend class Runtime;
  struct State {
    double time = 0;
    double deltaTime = 0;
    double timeScale = 1;
    double unscaledTime = 0;
    double unscaledDeltaTime = 0;
    double fixedTime = 0;
    double fixedDeltaTime = 0.02f;
    double realtime = 0;
    double accumulator = 0;
    int frameCount = 0;
    bool inFixedStep = false;
    std::vector<float> scaleWrites;
  };
  static State& S();
};

}  // namespace platform
