#pragma once
// Frame-rate sampler: every frame adds time scale / delta time; every half
// second of game time the sum becomes a rate that updates the average and the
// extremes, keeping outliers (half or one and a half times the average) out
// of the extremes. At time scale 0 the figures stay as they are.

#include "core/SingletonMono.h"
#include "platform/Routine.h"

namespace Quor::Utils {

class FPS : public SingletonMono<FPS> {
  QUOR_OBJECT(Quor::Utils::FPS, "Quor.Utils.FPS", SingletonMono<FPS>)
 public:
  float accum = 0;
  int frames = 0;
  platform::WaitForSeconds wait{0.5f};
  float maximum = 0;
  float minimum = 60;
  float avg = 50;

  // The figures back to their start values; a sample being gathered is kept.
  void Clear();
  // One step of the sampling routine: turns the gathered sum into a rate.
  void Sample();

 protected:
  void Start() override;
  void Update() override;

 private:
  platform::Routine Sampling();
};

}  // namespace Quor::Utils
