// The map challenge's leaderboard: one 50-row reply (72-83) received, parsed and drawn into
// the row objects (heads, level badges, medals, shares, times, ghost buttons) and the own
// entry. Real time per reply, and per row.
#include <benchmark/benchmark.h>

#include "Boot.h"
#include "Common/Protocal.h"
#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Logic/Network.h"
#include "View/MapChallenge/MapChallengeBLL.h"
#include "host/Net.h"
#include "host/Race.h"
#include "sim/SimHost.h"
#include "sim/SimPopups.h"

namespace {

// Feeds one prebuilt leaderboard packet through the network entry point again and again while the
// map challenge screen is open, so a pass covers dispatch, parsing and redrawing. The screen has
// to be found before timing starts, otherwise the run is skipped. Map 102 ties the set-up
// together: the ghost keys, the selected map and the packet's map_id all use it.
constexpr int kRows = 50;

void StartUp(sim::Host& host) {
  benchboot::RunStartUpOnline(host, 880001);
}

// Packs one text per row into a nested packet, fields _1 to _50, each the stem followed by its row
// number: with the stem 车手, field _7 holds 车手7.
host::Value Texts(const std::string& stem) {
  auto p = host::NetPacket::New();
  for (int i = 1; i <= kRows; ++i) p->SetField("_" + std::to_string(i), stem + std::to_string(i));
  return host::Value(p);
}

host::NetPacketPtr Reply() {
  std::vector<int64_t> ids, scores, sexs, levels, indexes, plays;
  for (int i = 1; i <= kRows; ++i) {
    ids.push_back(770000 + i);
    // Row 7 scores 80000 + 7 * 37 = 80259, the same figure sent below as role_score next to
    // role_rank 7, so the own entry agrees with the list.
    scores.push_back(80000 + i * 37);
    sexs.push_back(i % 2 ? 1 : 2);
    levels.push_back(i * 19);
    indexes.push_back(1);
    plays.push_back(i);
  }
  auto p = host::NetPacket::New();
  p->protocolMain = paddock::Protocal::MAIN_RANK;
  p->protocolSub = paddock::Protocal::RANK_ChallengeRankListBack;
  p->SetFieldInt("bonus", 1000);
  p->SetFieldInt("map_id", 102);
  p->SetFieldInt("count", kRows);
  p->SetFieldInt("role_rank", 7);
  p->SetFieldInt("role_score", 80259);
  p->SetField("ids", host::NetPacket::IntList(ids));
  p->SetField("scores", host::NetPacket::IntList(scores));
  p->SetField("sexs", host::NetPacket::IntList(sexs));
  p->SetField("playerLevels", host::NetPacket::IntList(levels));
  p->SetField("appearIndexs", host::NetPacket::IntList(indexes));
  p->SetField("playTimes", host::NetPacket::IntList(plays));
  p->SetField("names", Texts("车手"));
  p->SetField("avatars", Texts(""));
  p->SetField("appearStrings", Texts(""));
  return p;
}

void BM_LeaderboardReply(benchmark::State& state) {
  sim::Host host;
  paddock::Client client(host);
  StartUp(host);
  auto& ghosts = static_cast<sim::SimMapRankData&>(host.Get<host::MapRankData>());
  // Rows 1, 4, 7 and so on up to 49 get a ghost, 17 of the 50, so the redraw meets rows with and
  // without one.
  for (int i = 1; i <= kRows; i += 3) ghosts.ghosts[{102, 770000 + i}] = {};
  paddock::GameValue::Get().ChallengeMapId = 102;
  paddock::GameLib::LoadView("View_MapChallenge");
  host.RunFrames(60);
  if (!paddock::GameLib::FindScreen<paddock::MapChallengeBLL>("View_MapChallenge")) {
    state.SkipWithError("the map challenge did not open");
    return;
  }
  host::NetPacketPtr reply = Reply();
  for (auto _ : state) {
    // A packet already offered is not offered again, so without this reset the reused reply would
    // count just once.
    reply->num = 0;  // delivered afresh
    paddock::Network::OnSocket(paddock::Protocal::MAIN_RANK, reply);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
  // Seconds per row drawn.
  state.counters["per_row"] = benchmark::Counter(static_cast<double>(state.iterations() * kRows),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LeaderboardReply)->Unit(benchmark::kMicrosecond);

}  // namespace
