// Reading a 4 MiB scene text into its node tree, against splitting the same
// text into lines with std::getline.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "devtools/YAML.h"

namespace {

// Objects as the engine writes them: a header, a type line, indented fields.
std::string SceneText() {
  std::string s = "%YAML 1.1\n%TAG !u! tag:example.com,2011:\n";
  for (int i = 0; s.size() < 4u * 1024 * 1024; ++i) {
    const std::string id = std::to_string(1000 + i);
    s += "--- !u!4 &" + id + "\nTransform:\n  m_ObjectHideFlags: 0\n  m_GameObject: {fileID: " + id +
         "}\n  m_LocalRotation: {x: 0, y: 0, z: 0, w: 1}\n  m_LocalPosition: {x: " + std::to_string(i % 17) +
         ", y: 1, z: 0}\n  m_Children:\n  - {fileID: " + std::to_string(i * 3) + "}\n  m_Father: {fileID: 0}\n" +
         "--- !u!1 &" + id + "1\nGameObject:\n  m_Name: Object " + id + "\n  m_IsActive: 1\n";
  }
  return s;
}

const std::string& Text() {
  static const std::string text = SceneText();
  return text;
}

void scene_text_load_4mib(benchmark::State& state) {
  for (auto _ : state) {
    auto root = YAML::LoadFromString(Text());
    benchmark::DoNotOptimize(root.get());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Text().size()));
}

void scene_text_load_4mib_baseline(benchmark::State& state) {
  for (auto _ : state) {
    std::istringstream in(Text());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    benchmark::DoNotOptimize(lines.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Text().size()));
}

BENCHMARK(scene_text_load_4mib)->Unit(benchmark::kMillisecond);
BENCHMARK(scene_text_load_4mib_baseline)->Unit(benchmark::kMillisecond);

}  // namespace
