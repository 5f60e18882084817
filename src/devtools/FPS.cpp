#include "devtools/FPS.h"

#include <cmath>

#include "platform/Time.h"

namespace Quor::Utils {

void FPS::Clear() {
  avg = 50;
  maximum = 0;
  minimum = 60;
}

void FPS::Start() {
  Clear();
  StartCoroutine(Sampling());
}

void FPS::Update() {
  const float dt = platform::Time::deltaTime();
  if (dt > 0) {
    accum += platform::Time::timeScale() / dt;
    ++frames;
  }
}

void FPS::Sample() {
  if (frames == 0) return;
  const float rate = accum / static_cast<float>(frames);
  accum = 0;
  frames = 0;
  const float rounded = std::floor(rate + 0.5f);
  if (rate > avg * 0.5f && rate < minimum) minimum = rounded;
  if (rate < avg * 1.5f && rate > maximum) maximum = rounded;
  avg = (rate + avg) / 2;
}

platform::Routine FPS::Sampling() {
  for (;;) {
    Sample();
    co_yield wait;
  }
}

}  // namespace Quor::Utils
