#include "platform/Time.h"

#include <cmath>

#include "platform/Log.h"

namespace platform {

Time::State& Time::S() {
  static State s;
  return s;
}

float Time::time() { return static_cast<float>(S().inFixedStep ? S().fixedTime : S().time); }
float Time::deltaTime() {
  return static_cast<float>(S().inFixedStep ? S().fixedDeltaTime : S().deltaTime);
}
float Time::timeScale() { return static_cast<float>(S().timeScale); }
void Time::SetTimeScale(float scale) {
  if (!(scale >= 0) || std::isinf(scale)) {
    Debug::LogError("Time.timeScale must be a finite value of 0 or more");
    return;
  }
  S().timeScale = scale;
  S().scaleWrites.push_back(scale);
}
float Time::unscaledTime() { return static_cast<float>(S().unscaledTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(S().unscaledDeltaTime); }
float Time::fixedTime() { return static_cast<float>(S().fixedTime); }
float Time::fixedDeltaTime() { return static_cast<float>(S().fixedDeltaTime); }
void Time::SetFixedDeltaTime(float step) {
  if (!(step > 0) || std::isinf(step)) {
    Debug::LogError("Time.fixedDeltaTime must be a finite value above 0");
    return;
  }
  S().fixedDeltaTime = step;
}
double Time::realtimeSinceStartup() { return S().realtime; }
int Time::frameCount() { return S().frameCount; }
bool Time::inFixedTimeStep() { return S().inFixedStep; }
double Time::timeAsDouble() { return S().inFixedStep ? S().fixedTime : S().time; }
double Time::unscaledTimeAsDouble() { return S().unscaledTime; }
const std::vector<float>& Time::TimeScaleWrites() { return S().scaleWrites; }

}  // namespace platform
