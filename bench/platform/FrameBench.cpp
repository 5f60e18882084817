// One frame over 10,000 active components with an update callback, beside a
// plain loop calling the same callbacks.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/GameObject.h"
#include "platform/MonoBehaviour.h"
#include "platform/Runtime.h"

// A callback is a real call on both sides: without noinline the plain loop
// would fold the virtual call into an inlined increment, and outside an
// unnamed namespace the compiler cannot prove the type final and skip the
// virtual dispatch, which no runtime dispatching unknown component types
// can do either.
namespace benchfixture {
class Counter : public platform::MonoBehaviour {
  QUOR_OBJECT(Counter, "Bench.Counter", platform::MonoBehaviour)
 public:
  void CallUpdate() { Update(); }
  uint64_t count = 0;

 protected:
  [[gnu::noinline]] void Update() override { ++count; }
};
}  // namespace benchfixture

namespace {

using benchfixture::Counter;

constexpr int kComponents = 10000;

struct Scene10k {
  platform::Runtime rt;
  std::vector<std::shared_ptr<Counter>> counters;
  Scene10k() {
    counters.reserve(kComponents);
    for (int i = 0; i < kComponents; ++i)
      counters.push_back(platform::GameObject::Create("C")->AddComponent<Counter>());
    // Starts, and the one-time drop of phases the type does not handle.
    for (int i = 0; i < 3; ++i) rt.Tick(0.016f);
  }
};

void frame_dispatch_10k(benchmark::State& state) {
  Scene10k s;
  for (auto _ : state) s.rt.Tick(0.016f);
  benchmark::DoNotOptimize(s.counters.front()->count);
  state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(frame_dispatch_10k);

void frame_dispatch_10k_baseline(benchmark::State& state) {
  Scene10k s;
  std::vector<Counter*> plain;
  for (auto& c : s.counters) plain.push_back(c.get());
  for (auto _ : state)
    for (Counter* c : plain) c->CallUpdate();
  benchmark::DoNotOptimize(s.counters.front()->count);
  state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(frame_dispatch_10k_baseline);

}  // namespace
