// The console reporter of every benchmark program, which counts the benchmarks whose work went
// wrong (SkipWithError): the program fails when any did, so a broken benchmark can never pass
// for a fast one.
#pragma once

#include <benchmark/benchmark.h>

#include <iostream>
#include <vector>

namespace benchmain {

class FailingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (!run.error_occurred) continue;
      ++failed_;
      std::cerr << "benchmark failed: " << run.benchmark_name() << ": " << run.error_message << "\n";
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // The program's exit code once the benchmarks ran.
  int ExitCode(size_t ran) const {
    if (ran == 0) std::cerr << "no benchmark ran\n";
    return ran == 0 || failed_ != 0 ? 1 : 0;
  }

 private:
  int failed_ = 0;
};

}  // namespace benchmain
