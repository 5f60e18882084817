// The bundle tool packing an authoring tree of 1,000 files into its bundles
// (with the manifest, the config bundle and the version list) against the
// tar tool archiving the same tree; both run as a process.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kFolders = 10;
constexpr int kPerFolder = 100;

struct Tree {
  fs::path root = fs::temp_directory_path() / ("quor-bench-build-" + std::to_string(::getpid()));
  Tree() {
    fs::remove_all(root);
    const fs::path res = root / "project/Assets/BundleResources";
    std::string text;
    for (int i = 0; i < 40; ++i) text += "line " + std::to_string(i) + " of a configuration table for the game\n";
    for (int f = 0; f < kFolders; ++f) {
      fs::create_directories(res / "Config" / ("F" + std::to_string(f)));
      for (int i = 0; i < kPerFolder; ++i)
        std::ofstream(res / "Config" / ("F" + std::to_string(f)) / ("t" + std::to_string(i) + ".txt"),
                      std::ios::binary)
            << text << f << '/' << i;
    }
    fs::create_directories(res / "ConfigBundle");
    std::ofstream(res / "ConfigBundle/bundle.txt")
        << R"([{"DirPath":"Assets/BundleResources/Config","Strategy":1,"UsedMD5":true}])";
  }
  ~Tree() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

Tree& Shared() {
  static Tree t;
  return t;
}

void Run(benchmark::State& state, const std::string& command, const fs::path& out) {
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(out);
    state.ResumeTiming();
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError(("failed: " + command).c_str());
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kFolders * kPerFolder);
}

void bundle_build_1000(benchmark::State& state) {
  auto& t = Shared();
  const fs::path out = t.root / "package";
  Run(state,
      std::string(QUOR_BUNDLE_TOOL) + " --project '" + (t.root / "project").string() + "' --out '" + out.string() +
          "' >/dev/null",
      out);
  if (!fs::exists(out / "Bundles")) state.SkipWithError("no bundles built");
}

void bundle_build_1000_baseline(benchmark::State& state) {
  auto& t = Shared();
  const fs::path out = t.root / "tree.tar";
  Run(state, "tar -cf '" + out.string() + "' -C '" + (t.root / "project").string() + "' Assets", out);
}

BENCHMARK(bundle_build_1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(bundle_build_1000_baseline)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
