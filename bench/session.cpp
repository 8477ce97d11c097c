// A whole default paddock-sim session on the stand-in host: start-up, the way in, the hub
// with its red points, matchmaking, the race, its result, the next match and its result, the
// way back to the hub, a third race and the logout. Real time per session (a fresh host and
// client each), with the process's peak resident memory and what the session did as
// counters. The goal is well under a second per session.
#include "Session.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <sstream>

#include "Framework/Client.h"
#include "host/Race.h"
#include "sim/SimHost.h"
#include "sim/SimRace.h"

namespace {

void BM_WholeSession(benchmark::State& state) {
  int64_t errors = 0, races = 0, stopped = 0, lines = 0;
  for (auto _ : state) {
    simapp::Options options;
    sim::HostOptions hostOptions;
    hostOptions.seed = options.seed;
    sim::Host host(hostOptions);
    paddock::Client client(host);
    std::ostringstream sink;
    simapp::Transcript out(sink);
    simapp::Session session{host, client, out, options};
    if (!simapp::RunParts(session)) ++stopped;
    errors += client.errorCount();
    races += static_cast<sim::RaceLogic&>(host.Get<host::RaceManager>()).racesStarted();
    for (char c : sink.str()) lines += c == '\n';
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double n = static_cast<double>(state.iterations());
  state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  state.counters["races"] = static_cast<double>(races) / n;
  state.counters["transcript_lines"] = static_cast<double>(lines) / n;
  state.counters["errors"] = static_cast<double>(errors);
  state.counters["stopped"] = static_cast<double>(stopped);
}
BENCHMARK(BM_WholeSession)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
