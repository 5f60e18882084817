// Collecting a view of 1,000 bound watchers (each entry's key copied into
// its watcher, a new ordered list) against the same walk over a plain
// vector of (watcher, key) pairs into a new vector.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "mvvm/ViewWatcher.h"
#include "mvvm/ViewWatcherCollector.h"
#include "mvvm/ViewWatcherList.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"

namespace benchview {

using Oskrel::MVVM::ViewWatcher;

// A watcher kind with nothing of its own: the collection is what is measured.
class PlainWatcher : public ViewWatcher {
  QUOR_OBJECT(benchview::PlainWatcher, "Bench.View.PlainWatcher", ViewWatcher)
};

}  // namespace benchview

namespace {

using Oskrel::MVVM::ViewWatcherCollector;

constexpr int kWatchers = 1000;

struct View {
  platform::Runtime rt;
  std::shared_ptr<platform::GameObject> root = platform::GameObject::Create("View");
  std::shared_ptr<ViewWatcherCollector> collector = root->AddComponent<ViewWatcherCollector>();
  View() {
    for (int i = 0; i < kWatchers; ++i) {
      auto go = platform::GameObject::Create("w" + std::to_string(i));
      go->transform()->SetParent(root->transform());
      auto entry = std::make_shared<ViewWatcherCollector::WatcherBindField>();
      entry->Watcher = go->AddComponent<benchview::PlainWatcher>();
      entry->Type = "Bench.View.PlainWatcher";
      entry->Path = "player.inventory.slot_" + std::to_string(i);
      collector->WatcherBindList.push_back(std::move(entry));
    }
  }
};

void collector_collect_1k(benchmark::State& state) {
  View v;
  for (auto _ : state) {
    auto list = v.collector->Collect(true);
    benchmark::DoNotOptimize(list->Count());
  }
  state.SetItemsProcessed(state.iterations() * kWatchers);
}

void collector_collect_1k_baseline(benchmark::State& state) {
  View v;
  struct Entry {
    std::shared_ptr<Oskrel::MVVM::ViewWatcher> watcher;
    std::string path;
  };
  std::vector<Entry> entries;
  for (const auto& e : v.collector->WatcherBindList) entries.push_back({e->Watcher, e->Path});
  for (auto _ : state) {
    std::vector<std::shared_ptr<Oskrel::MVVM::ViewWatcher>> list;
    for (const auto& e : entries) {
      if (!e.watcher) continue;
      e.watcher->Path = e.path;
      list.push_back(e.watcher);
    }
    benchmark::DoNotOptimize(list.size());
  }
  state.SetItemsProcessed(state.iterations() * kWatchers);
}

BENCHMARK(collector_collect_1k);
BENCHMARK(collector_collect_1k_baseline);

}  // namespace
