// The leaderboard's list fill on a tab switch: a 100-row level reply into a board without row
// objects (each instantiated and filled) and into one that holds its 100 objects (each
// refilled). Time per row.
#include "sim/Server/Ranking.h"

#include <benchmark/benchmark.h>

#include "Boot.h"
#include "Common/Protocal.h"
#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "View/Ranking/RankingBLL.h"
#include "sim/Server/GameServer.h"
#include "sim/SimHost.h"

namespace {

namespace P = paddock::Protocal;

constexpr int64_t kOwnId = 880001;

host::NetPacketPtr Reply(const sim::RankingServer& st, int64_t count) {
  host::NetPacketPtr p = sim::server::RankListReply(st, kOwnId, 1, 1, count);
  p->protocolMain = P::MAIN_RANK;
  p->protocolSub = P::RANK_ListRankOK;
  return p;
}

void BM_RankingFill(benchmark::State& state) {
  const bool refill = state.range(0) != 0;
  sim::Host host;
  paddock::Client client(host);
  benchboot::RunStartUpOnline(host, kOwnId);
  // Nothing answers: the board's own requests go nowhere, the replies come from here.
  sim::ServerRule silent;
  silent.drop = true;
  host.Get<sim::GameServer>().Script(-1, -1, silent);
  paddock::GameLib::LoadView("View_Ranking");
  host.RunFrames(2);
  auto* board = paddock::GameLib::FindScreen<paddock::RankingBLL>("View_Ranking");
  if (!board) {
    state.SkipWithError("the leaderboards did not open");
    return;
  }
  const sim::RankingServer st;
  const host::NetPacketPtr full = Reply(st, 100), empty = Reply(st, 0);
  board->CallBack_Ranking(full);
  for (auto _ : state) {
    if (!refill) {
      state.PauseTiming();
      board->CallBack_Ranking(empty);  // every row object destroyed
      state.ResumeTiming();
    }
    board->CallBack_Ranking(full);
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_RankingFill)->ArgName("refill")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
