// Runs every benchmark of the binary and, for each case "X" that has a
// partner "X_baseline", prints "ratio X <our time / baseline time>".
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
      times_[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
  }

  void PrintRatios() const {
    const std::string suffix = "_baseline";
    for (const auto& [name, t] : times_) {
      if (name.size() > suffix.size() &&
          name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        continue;
      auto base = times_.find(name + suffix);
      if (base == times_.end() || base->second <= 0) continue;
      std::printf("ratio %s %.4f\n", name.c_str(), t / base->second);
    }
    std::fflush(stdout);
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
