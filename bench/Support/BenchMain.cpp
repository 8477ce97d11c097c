// The main of the benchmark programs that have none of their own: Google Benchmark's, failing
// the program when a benchmark's work went wrong.
#include "FailingReporter.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmain::FailingReporter reporter;
  const size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.ExitCode(ran);
}
