// The main of every benchmark program: Google Benchmark's own, except that a benchmark whose
// work went wrong (SkipWithError) makes the program fail, so a broken benchmark can never
// pass for a fast one.
#include <benchmark/benchmark.h>

#include <iostream>
#include <vector>

namespace {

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
  int failed() const { return failed_; }

 private:
  int failed_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  FailingReporter reporter;
  const size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (ran == 0) {
    std::cerr << "no benchmark ran\n";
    return 1;
  }
  return reporter.failed() == 0 ? 0 : 1;
}
