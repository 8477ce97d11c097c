// A benchmark whose work went wrong reports no time for it: it stops with the reason, and the
// program exits non-zero once every benchmark has run (BENCHMARK_MAIN would exit 0).
#pragma once

#include <benchmark/benchmark.h>

#include <string>

namespace bench {

inline bool g_failed = false;

inline void Fail(benchmark::State& state, const std::string& why) {
  g_failed = true;
  state.SkipWithError(why.c_str());
}

}  // namespace bench

#define PADDOCK_BENCH_MAIN()                                            \
  int main(int argc, char** argv) {                                     \
    ::benchmark::Initialize(&argc, argv);                               \
    if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1; \
    ::benchmark::RunSpecifiedBenchmarks();                              \
    ::benchmark::Shutdown();                                            \
    return ::bench::g_failed ? 1 : 0;                                   \
  }
