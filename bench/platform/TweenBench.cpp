// One frame of 10,000 live float tweens (mixed eases, half on unscaled
// time), beside a plain loop doing the same easing and setting on 10,000
// structs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/Ease.h"
#include "platform/Runtime.h"
#include "platform/Tween.h"

namespace {

constexpr int kTweens = 10000;
constexpr float kDt = 0.016f;

struct Item {
  float value = 0;
  float start = 0;
  float end = 1;
  float duration = 2;
  float elapsed = 0;
  platform::Ease ease = platform::Ease::Linear;
  bool independent = false;
};

platform::Ease EaseOf(int i) { return static_cast<platform::Ease>(i % platform::kEaseCount); }

void tween_step_10k(benchmark::State& state) {
  platform::Runtime rt;
  std::vector<Item> items(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    Item* it = &items[i];
    auto t = platform::Tweens::To<float>([it] { return it->value; }, [it](const float& v) { it->value = v; }, 1.0f,
                                         it->duration);
    t->SetEase(EaseOf(i)).SetLoops(-1, platform::LoopType::Restart).SetUpdate(i % 2 == 0);
  }
  rt.Tick(kDt);
  for (auto _ : state) rt.Tick(kDt);
  benchmark::DoNotOptimize(items.front().value);
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(tween_step_10k);

// Each struct advances by its own time base, as the tweens do: half by the
// scaled delta, half by the unscaled one.
void tween_step_10k_baseline(benchmark::State& state) {
  std::vector<Item> items(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    items[i].ease = EaseOf(i);
    items[i].independent = i % 2 == 0;
  }
  // Read once per frame, as the runtime's deltas are; unknown to the compiler.
  volatile float frameScaled = kDt, frameUnscaled = kDt;
  for (auto _ : state) {
    const float scaled = frameScaled, unscaled = frameUnscaled;
    for (Item& it : items) {
      it.elapsed += it.independent ? unscaled : scaled;
      const float loop = std::floor(it.elapsed / it.duration);
      const float p = (it.elapsed - loop * it.duration) / it.duration;
      it.value = it.start + (it.end - it.start) * platform::Evaluate(it.ease, p);
    }
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(items.front().value);
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(tween_step_10k_baseline);

}  // namespace
