// Movers on the physics step and per-frame probe raycasts, each beside a
// plain loop doing the same arithmetic or the same intersection tests.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/Collider.h"
#include "platform/EngineMath.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/Transform.h"
#include "scene/CollisionUtils.h"
#include "scene/MoveAgent.h"

namespace {

using namespace platform;

constexpr int kMovers = 2000;
constexpr int kSteps = 50;
constexpr float kDt = 0.02f;

// Movers on a ring heading for far points, so none arrives while measured.
Vector3 Start(int i) { return {static_cast<float>(i % 50) * 2, 0, static_cast<float>(i / 50) * 2}; }
Vector3 Far(int i) { return {1e6f + static_cast<float>(i), 0, 5e5f}; }

void move_agent_2k(benchmark::State& state) {
  Runtime rt;
  std::vector<std::shared_ptr<MoveAgent>> agents;
  for (int i = 0; i < kMovers; ++i) {
    auto go = GameObject::Create("mover");
    go->transform()->SetPosition(Start(i));
    auto a = go->AddComponent<MoveAgent>();
    a->MoveTo(Far(i).x, Far(i).y, Far(i).z, 5, true, 0.1f);
    agents.push_back(a);
  }
  rt.Tick(kDt);
  for (auto _ : state)
    for (int s = 0; s < kSteps; ++s) rt.Tick(kDt);
  benchmark::DoNotOptimize(agents.front()->transform()->position());
  state.SetItemsProcessed(state.iterations() * kMovers * kSteps);
}
BENCHMARK(move_agent_2k);

struct PlainMover {
  Vector3 pos, target, last{0};
  Quaternion rot{1, 0, 0, 0};
  float speed = 5, stop = 0.1f;
  bool arrived = false;
};

bool Within(Vector3 a, Vector3 b, float range) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  const float sx = static_cast<float>(static_cast<double>(dx) * dx);
  const float sz = static_cast<float>(static_cast<double>(dz) * dz);
  return sx + sz <= range * range;
}

void move_agent_2k_baseline(benchmark::State& state) {
  std::vector<PlainMover> movers(kMovers);
  for (int i = 0; i < kMovers; ++i) {
    movers[i].pos = Start(i);
    movers[i].target = Far(i);
  }
  for (auto _ : state) {
    for (int s = 0; s < kSteps; ++s) {
      for (auto& m : movers) {
        if (m.arrived) continue;
        if (Within(m.pos, m.target, m.stop)) {
          m.arrived = true;
          continue;
        }
        if (Within(m.pos, m.target, m.speed * kDt)) m.pos = m.target;
        else m.pos = m.pos + EngineMath::Normalize(m.target - m.pos) * kDt * m.speed;
        const Vector3 d = m.target - m.last;
        if (!EngineMath::VectorEquals(d, Vector3(0))) {
          m.rot = EngineMath::LookRotation(m.pos + d - m.pos);
          m.last = m.pos;
        }
      }
      benchmark::ClobberMemory();
    }
  }
  benchmark::DoNotOptimize(movers.front().pos);
  state.SetItemsProcessed(state.iterations() * kMovers * kSteps);
}
BENCHMARK(move_agent_2k_baseline);

constexpr int kProbes = 500;
constexpr int kColliders = 2000;

// 2,000 spheres and boxes on a grid below the probes, 500 probes looking
// along +x above them: every ray tests every collider and hits a few.
struct ProbeScene {
  Runtime rt;
  std::vector<std::shared_ptr<GameObject>> objects;
  std::vector<std::shared_ptr<Quor::CollisionUtils>> probes;
  ProbeScene() {
    for (int i = 0; i < kColliders; ++i) {
      auto go = GameObject::Create("c");
      go->transform()->SetPosition({static_cast<float>(i % 100) * 3, 0, static_cast<float>(i / 100) * 3});
      if (i % 2) go->AddComponent<SphereCollider>();
      else go->AddComponent<BoxCollider>();
      objects.push_back(go);
    }
    for (int i = 0; i < kProbes; ++i) {
      auto go = GameObject::Create("probe");
      go->transform()->SetPosition({-5, i % 25 == 0 ? 0.0f : 2.0f, static_cast<float>(i % 20) * 3});
      auto cu = go->AddComponent<Quor::CollisionUtils>();
      cu->OpenRayCast(-1, 400, {1, 0, 0});
      probes.push_back(cu);
      objects.push_back(go);
    }
    rt.Tick(0.001f);
  }
};

void probe_raycast_500(benchmark::State& state) {
  ProbeScene s;
  for (auto _ : state)
    for (auto& p : s.probes) {
      p->Tick();
      p->last_raycast_obj.reset();  // report again on every pass
    }
  state.SetItemsProcessed(state.iterations() * kProbes * kColliders);
}
BENCHMARK(probe_raycast_500);

void probe_raycast_500_baseline(benchmark::State& state) {
  ProbeScene s;
  const std::vector<Collider*> colliders = Physics::Colliders();
  std::vector<Vector3> origins;
  for (auto& p : s.probes) origins.push_back(p->transform()->position());
  int hits = 0;
  for (auto _ : state)
    for (const Vector3& o : origins)
      for (Collider* c : colliders) {
        float d;
        Vector3 n;
        hits += c->Intersect(o, {1, 0, 0}, d, n) && d <= 400;
      }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations() * kProbes * kColliders);
}
BENCHMARK(probe_raycast_500_baseline);

}  // namespace
