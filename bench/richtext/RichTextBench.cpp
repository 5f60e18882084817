// Draw-animation lookups as the renderer makes them, one per character:
// 10,000 calls over 8 cached names, against a bare hash map over the same
// keys.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "richtext/RichTextMeshData.h"

namespace {

std::vector<std::string> Names() {
  std::vector<std::string> n;
  for (int i = 0; i < 8; ++i) n.push_back("anim" + std::to_string(i));
  return n;
}

struct Fixture {
  platform::Runtime runtime;
  std::filesystem::path root;
  std::shared_ptr<RichText::RichTextMeshData> data;
  Fixture() {
    platform::Debug::SetEnabled(false);
    root = std::filesystem::temp_directory_path() / ("quor-bench-richtext-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "RichTextDrawAnims");
    for (const auto& n : Names())
      platform::Files::WriteAllText(root / "RichTextDrawAnims" / (n + ".json"), "{}");
    platform::Resources::SetRoot(root);
    data = RichText::RichTextMeshData::Inst();
    for (const auto& n : Names()) data->GetDrawAnim(n);  // cached, as after the first layout
  }
  ~Fixture() {
    platform::Resources::UnloadAll();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
};

void draw_anim_lookup_10k(benchmark::State& state) {
  Fixture f;
  const auto names = Names();
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) benchmark::DoNotOptimize(f.data->GetDrawAnim(names[i & 7]).get());
  }
}

void draw_anim_lookup_10k_baseline(benchmark::State& state) {
  Fixture f;
  const auto names = Names();
  std::unordered_map<std::string, std::shared_ptr<platform::RichMeshDrawAnim>> map;
  for (const auto& n : names) map[n] = f.data->GetDrawAnim(n);
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) {
      auto it = map.find(names[i & 7]);
      std::shared_ptr<platform::RichMeshDrawAnim> v = it == map.end() ? nullptr : it->second;
      benchmark::DoNotOptimize(v.get());
    }
  }
}

}  // namespace

BENCHMARK(draw_anim_lookup_10k)->Unit(benchmark::kMicrosecond);
BENCHMARK(draw_anim_lookup_10k_baseline)->Unit(benchmark::kMicrosecond);
