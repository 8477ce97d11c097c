// A whole default paddock-sim session on the stand-in host: every session part, from start-up
// and the way in through the hub, the races, the screens and the logout. Real time per session
// (a fresh host and client each), with the process's peak resident memory and what the session
// did as counters: the parts played, the races, the errors and the transcript lines (as many as
// paddock-sim prints). A session that stops or reports an error fails
// the benchmark. The goal is well under a second per session.
#include "Session.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <sstream>
#include <string>

#include "host/Race.h"
#include "sim/SimRace.h"

namespace {

void BM_WholeSession(benchmark::State& state) {
  int64_t races = 0, lines = 0, parts = 0;
  for (auto _ : state) {
    std::ostringstream sink;
    simapp::SessionRun run(simapp::Options{}, sink);
    const bool played = run.Play();
    // The closing lines as paddock-sim prints them.
    run.out.Section("end");
    run.out.Line(std::to_string(run.client.errorCount()) + " errors reported");
    const std::string text = sink.str();
    if (!played || run.client.errorCount() != 0) {
      state.SkipWithError(played ? (std::to_string(run.client.errorCount()) + " errors reported").c_str()
                                 : "the session stopped");
      return;
    }
    races += static_cast<sim::RaceLogic&>(run.host.Get<host::RaceManager>()).racesStarted();
    for (size_t at = 0; (at = text.find('\n', at)) != std::string::npos; ++at) ++lines;
    parts += run.session.played;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double n = static_cast<double>(state.iterations());
  state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  state.counters["parts"] = static_cast<double>(parts) / n;
  state.counters["races"] = static_cast<double>(races) / n;
  state.counters["transcript_lines"] = static_cast<double>(lines) / n;
  state.counters["errors"] = 0;
}
BENCHMARK(BM_WholeSession)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
