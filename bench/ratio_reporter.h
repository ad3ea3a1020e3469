#pragma once
// A console reporter that keeps each benchmark's real and CPU time per iteration, so a
// benchmark binary can print the ratio of the program's work to the raw work it stands
// on, both measured in the same run.
#include <benchmark/benchmark.h>

#include "platform/crypto.h"

#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // With --benchmark_repetitions the median stands for the benchmark, else its one run.
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      const std::string& name = r.run_name.function_name;
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
        times_[name] = {r.GetAdjustedRealTime(), r.GetAdjustedCPUTime()};
        medians_.insert(name);
      } else if (r.run_type == Run::RT_Iteration && !medians_.count(name)) {
        times_[name] = {r.GetAdjustedRealTime(), r.GetAdjustedCPUTime()};
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // Prints "label: real time R, CPU time C (target at most T)" for work / raw.
  void PrintRatio(const char* label, const char* work, const char* raw, double target) const {
    const auto w = times_.find(work);
    const auto r = times_.find(raw);
    if (w == times_.end() || r == times_.end() || r->second.first <= 0 || r->second.second <= 0) return;
    std::printf("%s: real time %.3f, CPU time %.3f (target at most %.1f)\n", label,
                w->second.first / r->second.first, w->second.second / r->second.second, target);
  }

 private:
  std::map<std::string, std::pair<double, double>> times_;  // real, CPU
  std::set<std::string> medians_;
};

// A benchmark program's main: loads the crypto providers the store needs, runs the
// benchmarks, then lets `ratios` print its lines from the reporter. 1 when the providers
// are missing.
inline int RunWithRatios(int argc, char** argv, const std::function<void(const RatioReporter&)>& ratios) {
  std::string error;
  if (!qve::crypto::LoadProviders(&error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  ratios(reporter);
  benchmark::Shutdown();
  return 0;
}
