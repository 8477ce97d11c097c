// Opening the season pass on a season of 100 levels: the screen, its information reply with
// half the track claimed, the 100 cells with their rewards, locks and marks, the scroll and
// the selection, then the release. Real time per opening, on one started client.
#include <benchmark/benchmark.h>

#include "Common/Protocal.h"
#include "Data/Tables.h"
#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Framework/TableLoader.h"
#include "Logic/Network.h"
#include "Support/Boot.h"
#include "View/Season/SeasonBLL.h"
#include "host/Net.h"
#include "host/Race.h"
#include "sim/SimHost.h"
#include "sim/SimSeason.h"

namespace {

namespace P = paddock::Protocal;

void StartUp(sim::Host& host) {
  paddock::test::RunStartUp(host);
  auto me = std::make_shared<host::PlayerInfo>();
  me->PlayerId = 1001;
  me->Sex = host::SexFemale;
  me->PlayerClothes = host::GlobalDefines::DefaultFemalePicPathArray();
  host.Get<host::GlobalData>().playerInfo = me;
  sim::UseSeasonPrefabs(host);
}

// Season 1 with a track of 100 levels, a reward of each kind on every level.
void HundredLevels() {
  auto& tables = paddock::Tables::Get();
  auto awards = std::make_shared<pb::season_award_ARRAY>();
  for (int32_t id = 1; id <= 100; ++id) {
    auto* r = awards->add_items();
    r->set_id(id);
    r->set_icommonaward(id % 2 ? 2 : 3);
    r->set_ispecialistaward(id % 10 == 5 ? 2021 : 6003);
  }
  tables.Data_season_award = paddock::TableLoader::SetAssetBundleDataKey<int32_t>(
      std::shared_ptr<const pb::season_award_ARRAY>(awards), "id");
  auto times = std::make_shared<pb::season_time_ARRAY>();
  for (const auto& e : tables.Data_season_time) *times->add_items() = *e.row;
  times->mutable_items(0)->set_istartawardid(1);
  times->mutable_items(0)->set_ioverawardid(100);
  tables.Data_season_time = paddock::TableLoader::SetAssetBundleDataKey<int32_t>(
      std::shared_ptr<const pb::season_time_ARRAY>(times), "id");
}

host::NetPacketPtr Information() {
  auto p = host::NetPacket::New();
  p->protocolMain = P::MAIN_SEASON;
  p->protocolSub = P::SEASON_INFORMATION_OK;
  p->SetFieldInt("PlayerSeasonLv", 50);
  p->SetFieldInt("PlayerSeasonExp", 40);
  p->SetField("SeasonTickets", true);
  host::ValueList claimed;
  for (int64_t i = 0; i < 50; ++i) {
    auto e = host::NetPacket::New();
    e->SetFieldInt("iRank", i / 2 + 1);
    e->SetFieldInt("Index", i % 2);
    claimed.emplace_back(e);
  }
  p->SetField("SeasonRewardList", host::Value(std::move(claimed)));
  p->SetFieldInt("CurSeason", 1);
  p->SetFieldInt("BuySeasonExpNub", 1);
  return p;
}

void BM_OpenSeasonPass(benchmark::State& state) {
  sim::Host host;
  paddock::Client client(host);
  StartUp(host);
  HundredLevels();
  size_t cells = 0;
  for (auto _ : state) {
    auto view = paddock::GameLib::LoadView("View_Season");
    auto packet = Information();  // a fresh packet: an offered one is not offered again
    paddock::Network::OnSocket(P::MAIN_SEASON, packet);
    if (auto* pass = paddock::GameLib::FindScreen<paddock::SeasonBLL>("View_Season"))
      cells = pass->state()->cells.size();
    paddock::GameLib::ReleaseView(view);
    host.Drain();  // the released screen object goes after the host call
  }
  state.counters["cells"] = static_cast<double>(cells);
  if (cells != 100) state.SkipWithError("the track was not built");
}
BENCHMARK(BM_OpenSeasonPass)->Unit(benchmark::kMicrosecond);

}  // namespace
