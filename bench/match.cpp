// The whole online race entry on the stand-in host: from the match-found notice through the
// effect, the loading card, the race map, the showcase's builds, the rig and its drive-by and
// the show, to the race start. Real time per entry (each iteration a fresh host and client
// started up to the lobby's network).
#include "sim/Server/Match.h"

#include <benchmark/benchmark.h>

#include "Boot.h"
#include "Framework/Client.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "host/Net.h"
#include "host/Race.h"
#include "sim/Server/GameServer.h"
#include "sim/SimHost.h"
#include "sim/SimPopups.h"
#include "sim/SimRace.h"

namespace {

void StartUp(sim::Host& host) {
  auto me = benchboot::RunStartUpOnline(host, 1001);
  auto car = std::make_shared<host::CarVO>();
  car->car_id = 300;
  me->currentCar = car;
  paddock::GameFunction::LoadOnceAfterLogin();
  sim::PlayEffectsOnClock(host);
}

void BM_MatchFoundToRaceStart(benchmark::State& state) {
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    sim::Host host;
    paddock::Client client(host);
    StartUp(host);
    auto& race = static_cast<sim::RaceLogic&>(host.Get<host::RaceManager>());
    race.script.startOnShow = true;
    std::vector<sim::MatchSeat> seats;
    for (int i = 1; i <= 6; ++i) {
      sim::MatchSeat s;
      s.seatIndex = i;
      s.playerId = i == 1 ? 1001 : 900000 + i;
      s.playerName = "P" + std::to_string(i);
      s.sex = i % 2 ? 1 : 2;
      seats.push_back(s);
    }
    state.ResumeTiming();
    sim::PushMatchFound(host.Get<sim::GameServer>(), sim::MatchNotice(0, 101, 1, 1, seats));
    int n = 0;
    while (race.delayStarts == 0 && n < 30 * 120) {
      host.RunFrames(1);
      ++n;
    }
    frames += n;
    if (race.delayStarts == 0) state.SkipWithError("the race never started");
  }
  state.counters["frames_per_entry"] = benchmark::Counter(static_cast<double>(frames) / state.iterations());
}
BENCHMARK(BM_MatchFoundToRaceStart)->Unit(benchmark::kMillisecond);

}  // namespace
