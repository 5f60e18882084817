// Runs every benchmark of the binary and, for each case "X" that has a
// partner "X_baseline", prints "ratio X <our time / baseline time>", from
// the median of each side's repetitions (shared machines are noisy).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // A reporter handed in keeps colour even into a file or pipe, which would
  // put escape codes in front of the ratio lines; colour only a terminal.
  RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      if (r.run_type == Run::RT_Iteration)
        times_[r.run_name.function_name].push_back(r.GetAdjustedRealTime());
      else if (r.aggregate_name == "median")  // all a display of aggregates only gets
        medians_[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
  }

  void PrintRatios() const {
    const std::string suffix = "_baseline";
    std::map<std::string, double> time;
    for (const auto& [name, t] : times_) time[name] = Median(t);
    for (const auto& [name, t] : medians_) time[name] = t;
    for (const auto& [name, t] : time) {
      if (name.size() > suffix.size() &&
          name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        continue;
      auto base = time.find(name + suffix);
      if (base == time.end() || base->second <= 0) continue;
      std::printf("ratio %s %.4f\n", name.c_str(), t / base->second);
    }
    std::fflush(stdout);
  }

 private:
  static double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  }
  std::map<std::string, std::vector<double>> times_;
  std::map<std::string, double> medians_;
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
