// The friend screen's friends page of 1,000 rows: drawn into an empty grid (every row made from
// the prefab, its three buttons too) and drawn again into the rows it already has (found by
// name, refilled). Time per row. Run by hand: build/default/bench/bench_friend.
#include <benchmark/benchmark.h>

#include <string>

#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Other/PublicFriendData.h"
#include "Support/Boot.h"
#include "View/Friend/FriendBLL.h"
#include "View/Friend/FriendPages.h"
#include "sim/SimHost.h"

namespace {

constexpr int64_t kRows = 1000;

void Fill() {
  auto& st = paddock::PublicFriendData::State();
  st.TableIndexFriend.clear();
  st.TableFriendData.clear();
  for (int64_t i = 0; i < kRows; ++i) {
    auto f = host::FriendVO::New();
    f->id = 900000 + i;
    f->name = "车手" + std::to_string(i);
    f->level = 1 + i % 120;
    f->sex = 1 + i % 2;
    f->status = static_cast<host::InviteDefine>(i % 3);
    st.TableIndexFriend.push_back(f);
    st.TableFriendData[f->id] = f;
  }
}

// range(0): 0 into an empty grid, 1 into its reused rows.
void BM_FriendsPageDraw(benchmark::State& state) {
  sim::Host host;
  paddock::Client client(host);
  paddock::test::RunStartUp(host);
  paddock::test::ConnectGateway(host, "10.0.0.1", 8001);
  paddock::test::LogInRole(host, 880001, "Me", 12, 3);
  paddock::GameLib::LoadView("View_Friend", nullptr, false);
  host.Advance(1);
  paddock::FriendModel* m = paddock::FriendBLL::CurrentModel();
  if (!m || !m->gridCenter["good"]) {
    state.SkipWithError("no friend screen");
    return;
  }
  Fill();
  host::GameObject* grid = m->gridCenter["good"];
  const bool reuse = state.range(0) == 1;
  paddock::GoodFriendBLL::GetGood();
  for (auto _ : state) {
    if (!reuse) {
      state.PauseTiming();
      paddock::GameLib::ClearTransformChild(grid, m->script_bll);
      state.ResumeTiming();
    }
    paddock::GoodFriendBLL::GetGood();
  }
  state.counters["rows"] = benchmark::Counter(static_cast<double>(grid->children().size()));
  state.counters["seconds_per_row"] =
      benchmark::Counter(static_cast<double>(kRows),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_FriendsPageDraw)->ArgNames({"reused"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
