// One frame of the icon-particle pull over 1,000 live particles, against a
// plain loop over a vector of the same records copied in and out.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/EngineMath.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ParticleSystem.h"
#include "platform/Runtime.h"
#include "scene/ParticleTargetMove.h"

namespace {

using namespace platform;

constexpr int kParticles = 1000;
// Far enough that nothing arrives however long the benchmark runs.
const Vector3 kTarget{1e6f, 0, 0};

struct PullFixture {
  Runtime runtime;
  std::shared_ptr<ParticleSystem> ps;
  std::shared_ptr<ParticleTargetMove> pull;
  PullFixture() {
    Debug::SetEnabled(false);
    auto go = GameObject::Create("Fx");
    go->SetActive(false);
    ps = go->AddComponent<ParticleSystem>();
    ps->maxParticles = kParticles;
    ps->startLifetime = 1e9f;
    pull = go->AddComponent<ParticleTargetMove>();
    go->SetActive(true);
    pull->Play(kTarget, kParticles);
    pull->isActive = true;
    pull->speedAddDelta = 0;  // a steady step keeps every iteration alike
  }
};

void particle_pull_1000(benchmark::State& state) {
  PullFixture f;
  for (auto _ : state) {
    f.pull->Pull(0.016f);
    benchmark::DoNotOptimize(f.pull->arrPar.data());
  }
  if (f.ps->particleCount() != kParticles) state.SkipWithError("particles were lost");
}

void particle_pull_1000_baseline(benchmark::State& state) {
  PullFixture f;
  std::vector<Particle> live(kParticles);
  f.ps->GetParticles(live);
  std::vector<Particle> work(kParticles);
  const float speed = 0.1f;
  for (auto _ : state) {
    // Copy in, move in place, copy out: the same traffic as the pull.
    std::copy(live.begin(), live.end(), work.begin());
    const float step = speed * 0.016f;
    for (auto& p : work) {
      const Vector3 to = kTarget - p.position;
      if (glm::length(to) <= step) {
        p.position = kTarget;
        p.remainingLifetime = 0;
      } else {
        p.position += EngineMath::Normalize(to) * step;
      }
    }
    live.clear();
    for (const auto& p : work)
      if (p.remainingLifetime > 0) live.push_back(p);
    benchmark::DoNotOptimize(live.data());
  }
}

BENCHMARK(particle_pull_1000);
BENCHMARK(particle_pull_1000_baseline);

}  // namespace
