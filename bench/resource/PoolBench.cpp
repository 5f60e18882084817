// 10,000 spawn and despawn pairs of a template with five children through
// a pool group, against cloning the template and destroying the clone at
// once; and a range query over 2,000 findable objects taking the nearest 10,
// against a partial sort over a plain vector of the same positions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "resource/objects/ObjectDicItem.h"
#include "resource/pool/PoolGroup.h"
#include "resource/pool/PoolManager.h"

namespace {

using namespace platform;

std::shared_ptr<GameObject> FiveChildTemplate() {
  auto tpl = GameObject::Create("Shell");
  for (int i = 0; i < 5; ++i) GameObject::Create("Part" + std::to_string(i), tpl->transform());
  return tpl;
}

void pool_spawn_despawn_10k(benchmark::State& state) {
  Runtime rt;
  auto group = Oskrel::Pool::PoolManager::CreateGroup("Bench");
  auto tpl = FiveChildTemplate();
  auto pool = std::make_shared<Oskrel::Pool::ObjectPool>();
  pool->Template = tpl->transform();
  group->InitializeObjectPool(pool);
  auto t = tpl->transform();
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) {
      auto po = group->Spawn(t, Vector3(1, 2, 3));
      group->Despawn(po);
    }
  }
}

void pool_spawn_despawn_10k_baseline(benchmark::State& state) {
  Runtime rt;
  auto tpl = FiveChildTemplate();
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) {
      auto copy = Instantiate(tpl);
      copy->transform()->SetPosition({1, 2, 3});
      DestroyImmediate(copy);
    }
  }
}

constexpr int kItems = 2000;

std::vector<Vector3> Positions() {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> d(-50, 50);
  std::vector<Vector3> out;
  for (int i = 0; i < kItems; ++i) out.push_back({d(rng), d(rng), 0});
  return out;
}

void object_dic_find_2000(benchmark::State& state) {
  Runtime rt;
  Quor::ObjectDicItem::inst_id = 1;
  auto me = GameObject::Create("Me")->AddComponent<Quor::ObjectDicItem>();
  for (const auto& p : Positions()) {
    auto go = GameObject::Create("Unit");
    go->transform()->SetPosition(p);
    go->AddComponent<Quor::ObjectDicItem>();
  }
  for (auto _ : state) {
    auto found = me->Find(1000, 10, nullptr, false, Vector3(0), true, "", "");
    benchmark::DoNotOptimize(found.data());
  }
}

void object_dic_find_2000_baseline(benchmark::State& state) {
  auto positions = Positions();
  std::vector<std::shared_ptr<int>> handles;  // what the plain loop hands back per hit
  for (int i = 0; i < kItems; ++i) handles.push_back(std::make_shared<int>(i));
  for (auto _ : state) {
    std::vector<std::pair<long long, int>> keyed;
    for (int i = 0; i < kItems; ++i) {
      float dx = positions[i].x, dy = positions[i].y;
      long long key = std::llrint((dx * dx + dy * dy) * 10000.0f);
      if (key <= 10000000000LL) keyed.emplace_back(key, i);
    }
    std::partial_sort(keyed.begin(), keyed.begin() + 10, keyed.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::shared_ptr<int>> out;
    for (int i = 0; i < 10; ++i) out.push_back(handles[keyed[i].second]);
    benchmark::DoNotOptimize(out.data());
  }
}

}  // namespace

BENCHMARK(pool_spawn_despawn_10k)->Unit(benchmark::kMillisecond);
BENCHMARK(pool_spawn_despawn_10k_baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(object_dic_find_2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(object_dic_find_2000_baseline)->Unit(benchmark::kMicrosecond);
