// A benchmark whose work went wrong reports no time for it: it stops with the reason (the
// programs' shared main then fails the run).
#pragma once

#include <benchmark/benchmark.h>

#include <string>

namespace bench {

inline void Fail(benchmark::State& state, const std::string& why) {
  state.SkipWithError(why.c_str());
}

}  // namespace bench
